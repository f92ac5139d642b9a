/*
 * Supplies the viewer's gesture help and about texts as translatable strings through tr, with the
 * Japanese text as the source.
 */
#include "app/help_texts.h"

#include "version.h"

QString THelpTexts::GesturesTitle() {
    return tr("操作方法");
}

QString THelpTexts::Gestures() {
    return tr("<h3>マウス</h3>"
              "<p><b>右ドラッグ</b>：右下へ＝その範囲を拡大、左上へ＝縮小、右上へ＝全体表示、"
              "左下へ＝用紙範囲表示</p>"
              "<p><b>右クリック</b>：その点を画面の中心に</p>"
              "<p><b>左ドラッグ</b>：画面移動　<b>左クリック</b>：図形の属性（測定中は測定点）</p>"
              "<p><b>ホイール</b>：マウス位置を中心に拡大・縮小</p>"
              "<h3>キー</h3>"
              "<p>Home：全体表示　End／Insert：図面を中央に　+／−：拡大・縮小　"
              "Page Up／Page Down：マウス位置で縮小・拡大　矢印：画面移動（Shiftで細かく）</p>"
              "<p>Ctrl+O：開く　Ctrl+P：印刷　Ctrl+F：文字検索　Ctrl+L：レイヤ　M：距離測定　"
              "Alt+←：前の表示　Esc：測定をやめる</p>");
}

QString THelpTexts::AboutTitle() {
    return tr("rurozuについて");
}

QString THelpTexts::About() {
    // The build's RUROZU_VERSION is put into the heading through arg, after translation.
    return tr("<h3>rurozu %1</h3><p>Jw_cadの図面（.jww .jws .jwc .jwk）を表示し、"
              "印刷し、PDF・DXFに書き出すビューア</p>")
        .arg(QStringLiteral(RUROZU_VERSION));
}
