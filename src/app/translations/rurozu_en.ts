<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>TForm1</name>
    <message>
        <source>メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。</source>
        <translation>Out of memory or the file is damaged. Opening the data read so far.</translation>
    </message>
    <message>
        <source>Jw_cadファイル(*.jw*)</source>
        <translation>Jw_cad files (*.jw*)</translation>
    </message>
    <message>
        <source>Jw_cad図面ファイル(*.jww)</source>
        <translation>Jw_cad drawings (*.jww)</translation>
    </message>
    <message>
        <source>JW_CAD図面ファイル(*.JWC)</source>
        <translation>JW_CAD drawings (*.JWC)</translation>
    </message>
    <message>
        <source>Jw_cad図形ファイル(*.jws)</source>
        <translation>Jw_cad figures (*.jws)</translation>
    </message>
    <message>
        <source>JW_CAD図形ファイル(*.JWK)</source>
        <translation>JW_CAD symbols (*.JWK)</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>一覧を消去</source>
        <translation>Clear the list</translation>
    </message>
    <message>
        <source>&#x3000;埋め込み画像が大きすぎるため表示しません：</source>
        <translation>  Embedded pictures too large to show: </translation>
    </message>
    <message>
        <source>描画完了：</source>
        <translation>Drawn in </translation>
    </message>
    <message>
        <source>描画中です</source>
        <translation>Drawing...</translation>
    </message>
    <message>
        <source>[画面移動]描画中です</source>
        <translation>[Move] Drawing...</translation>
    </message>
    <message>
        <source>[画面拡大]描画中です</source>
        <translation>[Zoom in] Drawing...</translation>
    </message>
    <message>
        <source>[画面縮小]描画中です</source>
        <translation>[Zoom out] Drawing...</translation>
    </message>
    <message>
        <source>[用紙範囲表示]描画中です</source>
        <translation>[Paper] Drawing...</translation>
    </message>
    <message>
        <source>[文字検索]描画中です</source>
        <translation>[Search] Drawing...</translation>
    </message>
    <message>
        <source>用紙枠を表示(&amp;S)</source>
        <translation>&amp;Sheet Frame</translation>
    </message>
    <message>
        <source>図面を開くには、ファイルメニューの「開く」を選ぶか、図面のファイルをここへドロップしてください。</source>
        <translation>To open a drawing, choose “Open” in the File menu or drop a drawing file here.</translation>
    </message>
</context>
<context>
    <name>THelpTexts</name>
    <message>
        <source>操作方法</source>
        <translation>Mouse and keys</translation>
    </message>
    <message>
        <source>&lt;h3&gt;マウス&lt;/h3&gt;&lt;p&gt;&lt;b&gt;右ドラッグ&lt;/b&gt;：右下へ＝その範囲を拡大、左上へ＝縮小、右上へ＝全体表示、左下へ＝用紙範囲表示&lt;/p&gt;&lt;p&gt;&lt;b&gt;右クリック&lt;/b&gt;：その点を画面の中心に&lt;/p&gt;&lt;p&gt;&lt;b&gt;左ドラッグ&lt;/b&gt;：画面移動&#x3000;&lt;b&gt;左クリック&lt;/b&gt;：図形の属性（測定中は測定点）&lt;/p&gt;&lt;p&gt;&lt;b&gt;ホイール&lt;/b&gt;：マウス位置を中心に拡大・縮小&lt;/p&gt;&lt;h3&gt;キー&lt;/h3&gt;&lt;p&gt;Home：全体表示&#x3000;End／Insert：図面を中央に&#x3000;+／−：拡大・縮小&#x3000;Page Up／Page Down：マウス位置で縮小・拡大&#x3000;矢印：画面移動（Shiftで細かく）&lt;/p&gt;&lt;p&gt;Ctrl+O：開く&#x3000;Ctrl+P：印刷&#x3000;Ctrl+F：文字検索&#x3000;Ctrl+L：レイヤ&#x3000;M：距離測定&#x3000;Alt+←：前の表示&#x3000;Esc：測定をやめる&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Mouse&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Right drag&lt;/b&gt;: down right = zoom into the box, up left = zoom out, up right = whole drawing, down left = paper&lt;/p&gt;&lt;p&gt;&lt;b&gt;Right click&lt;/b&gt;: centre the view on the point&lt;/p&gt;&lt;p&gt;&lt;b&gt;Left drag&lt;/b&gt;: move the view &amp;nbsp; &lt;b&gt;Left click&lt;/b&gt;: properties of the entity (a measuring point while measuring)&lt;/p&gt;&lt;p&gt;&lt;b&gt;Wheel&lt;/b&gt;: zoom about the mouse&lt;/p&gt;&lt;h3&gt;Keys&lt;/h3&gt;&lt;p&gt;Home: whole drawing &amp;nbsp; End/Insert: drawing in the middle &amp;nbsp; +/−: zoom in/out &amp;nbsp; Page Up/Page Down: zoom out/in about the mouse &amp;nbsp; Arrows: move the view (finer with Shift)&lt;/p&gt;&lt;p&gt;Ctrl+O: open &amp;nbsp; Ctrl+P: print &amp;nbsp; Ctrl+F: find text &amp;nbsp; Ctrl+L: layers &amp;nbsp; M: measure &amp;nbsp; Alt+Left: previous view &amp;nbsp; Esc: stop measuring&lt;/p&gt;</translation>
    </message>
    <message>
        <source>rurozuについて</source>
        <translation>About rurozu</translation>
    </message>
    <message>
        <source>&lt;h3&gt;rurozu %1&lt;/h3&gt;&lt;p&gt;Jw_cadの図面（.jww .jws .jwc .jwk）を表示し、印刷し、PDF・DXFに書き出すビューア&lt;/p&gt;</source>
        <translation>&lt;h3&gt;rurozu %1&lt;/h3&gt;&lt;p&gt;A viewer that shows, prints and exports to PDF and DXF the drawings of Jw_cad (.jww .jws .jwc .jwk).&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>TLayerPanel</name>
    <message>
        <source>レイヤ</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>グループ／レイヤ</source>
        <translation>Group / layer</translation>
    </message>
    <message>
        <source>ファイルの状態</source>
        <translation>State in the file</translation>
    </message>
    <message>
        <source>全て表示</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>ファイルの状態に戻す</source>
        <translation>Back to the file&apos;s states</translation>
    </message>
    <message>
        <source>書込</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>非表示</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>表示のみ</source>
        <translation>Display only</translation>
    </message>
    <message>
        <source>編集可</source>
        <translation>Editable</translation>
    </message>
</context>
<context>
    <name>TMeasureTexts</name>
    <message>
        <source>X:%1，Y:%2 mm（縮尺 1/%3）</source>
        <translation>X: %1, Y: %2 mm (scale 1/%3)</translation>
    </message>
    <message>
        <source>距離 %1 mm（図上 %2 mm）&#x3000;角度 %3°</source>
        <translation>Distance %1 mm (paper %2 mm)  angle %3°</translation>
    </message>
    <message>
        <source>[測定] 2点目をクリック</source>
        <translation>[Measure] click the second point</translation>
    </message>
    <message>
        <source>[測定] 1点目をクリック</source>
        <translation>[Measure] click the first point</translation>
    </message>
    <message>
        <source>端点</source>
        <translation>End point</translation>
    </message>
    <message>
        <source>中点</source>
        <translation>Midpoint</translation>
    </message>
    <message>
        <source>中心</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>交点</source>
        <translation>Intersection</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Point</translation>
    </message>
</context>
<context>
    <name>TOpenProblem</name>
    <message>
        <source>JW_CAD図面ファイル（.jwc）</source>
        <translation>JW_CAD drawing (.jwc)</translation>
    </message>
    <message>
        <source>JW_CAD図形ファイル（.jwk）</source>
        <translation>JW_CAD symbol (.jwk)</translation>
    </message>
    <message>
        <source>Jw_cad図面ファイル（.jww）</source>
        <translation>Jw_cad drawing (.jww)</translation>
    </message>
    <message>
        <source>Jw_cad図形ファイル（.jws）</source>
        <translation>Jw_cad figure (.jws)</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>フォルダーです。図面のファイルを選んでください。</source>
        <translation>This is a folder. Please choose a drawing file.</translation>
    </message>
    <message>
        <source>拡張子がなく、内容からもJw_cadの図面とは分かりません。</source>
        <translation>The file has no extension, and its contents are not those of a Jw_cad drawing.</translation>
    </message>
    <message>
        <source>Jw_cadのファイルではありません（開けるのは .jww .jws .jwc .jwk です）。</source>
        <translation>Not a Jw_cad file (the viewer opens .jww, .jws, .jwc and .jwk).</translation>
    </message>
    <message>
        <source>読み込めません（%1）。</source>
        <translation>Cannot be read (%1).</translation>
    </message>
    <message>
        <source>空のファイルです。</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>%1ではないか、対応していない版のファイルです。</source>
        <translation>Not a %1, or of a version the viewer does not know.</translation>
    </message>
    <message>
        <source>次のファイルを開けませんでした：
%1

%2</source>
        <translation>The following file could not be opened:
%1

%2</translation>
    </message>
</context>
<context>
    <name>TOutputMenu</name>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>印刷プレビュー(&amp;V)...</source>
        <translation>Print Pre&amp;view...</translation>
    </message>
    <message>
        <source>PDFに書き出し(&amp;E)...</source>
        <translation>&amp;Export as PDF...</translation>
    </message>
    <message>
        <source>DXFに書き出し(&amp;D)...</source>
        <translation>Export as &amp;DXF...</translation>
    </message>
    <message>
        <source>用紙に合わせる(&amp;T)</source>
        <translation>Fi&amp;t to Paper</translation>
    </message>
    <message>
        <source>PDFを書き出せませんでした：</source>
        <translation>The PDF could not be written: </translation>
    </message>
    <message>
        <source>DXFを書き出せませんでした：</source>
        <translation>The DXF could not be written: </translation>
    </message>
</context>
<context>
    <name>TPropertiesPanel</name>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>円・円弧</source>
        <translation>Circle / arc</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>寸法</source>
        <translation>Dimension</translation>
    </message>
    <message>
        <source>ソリッド</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>レイヤグループ</source>
        <translation>Layer group</translation>
    </message>
    <message>
        <source>レイヤ</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>線色</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>線種</source>
        <translation>Line type</translation>
    </message>
    <message>
        <source>中心</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>半径</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>開始角</source>
        <translation>Start angle</translation>
    </message>
    <message>
        <source>円弧角</source>
        <translation>Arc angle</translation>
    </message>
    <message>
        <source>扁平率</source>
        <translation>Flatness</translation>
    </message>
    <message>
        <source>座標</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>頂点</source>
        <translation>Corners</translation>
    </message>
    <message>
        <source>始点</source>
        <translation>Start point</translation>
    </message>
    <message>
        <source>終点</source>
        <translation>End point</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Displayed</translation>
    </message>
    <message>
        <source>文字高さ</source>
        <translation>Text height</translation>
    </message>
    <message>
        <source>ブロック名</source>
        <translation>Block</translation>
    </message>
</context>
<context>
    <name>TSearchPanel</name>
    <message>
        <source>文字検索</source>
        <translation>Find text</translation>
    </message>
    <message>
        <source>検索する文字</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>正規表現</source>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>検索できません：%1</source>
        <translation>Cannot search: %1</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
    <message numerus="yes">
        <source>%n 件</source>
        <translation>
            <numerusform>%n hit</numerusform>
            <numerusform>%n hits</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSettingsDialog</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ホイール1段の拡大率(&amp;W):</source>
        <translation>&amp;Wheel zoom step:</translation>
    </message>
    <message>
        <source>システムに合わせる</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>表示言語(&amp;L):</source>
        <translation>&amp;Language:</translation>
    </message>
    <message>
        <source>表示言語は次回の起動から変わります。</source>
        <translation>The language changes at the next start.</translation>
    </message>
</context>
<context>
    <name>TViewActions</name>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>全体表示(&amp;A)</source>
        <translation>&amp;Whole Drawing</translation>
    </message>
    <message>
        <source>図面全体を表示</source>
        <translation>Show the whole drawing</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>画面の中心で拡大</source>
        <translation>Zoom in about the centre</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>画面の中心で縮小</source>
        <translation>Zoom out about the centre</translation>
    </message>
    <message>
        <source>前の表示(&amp;P)</source>
        <translation>&amp;Previous View</translation>
    </message>
    <message>
        <source>ひとつ前の表示範囲に戻る</source>
        <translation>Back to the view before</translation>
    </message>
    <message>
        <source>文字検索(&amp;F)...</source>
        <translation>&amp;Find Text...</translation>
    </message>
    <message>
        <source>図面の文字を検索</source>
        <translation>Find texts in the drawing</translation>
    </message>
    <message>
        <source>距離測定(&amp;M)</source>
        <translation>&amp;Measure</translation>
    </message>
    <message>
        <source>2点間の距離と角度を測る</source>
        <translation>Measure the distance and angle between two points</translation>
    </message>
    <message>
        <source>設定(&amp;S)...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>操作方法(&amp;G)</source>
        <translation>Mouse and &amp;Keys</translation>
    </message>
    <message>
        <source>マウスとキーの操作</source>
        <translation>What the mouse and the keys do</translation>
    </message>
    <message>
        <source>rurozuについて(&amp;A)</source>
        <translation>&amp;About rurozu</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
</context>
<context>
    <name>TViewInput</name>
    <message>
        <source>[画面移動]</source>
        <translation>[Move]</translation>
    </message>
    <message>
        <source>[画面拡大]</source>
        <translation>[Zoom in]</translation>
    </message>
    <message>
        <source>[画面縮小]</source>
        <translation>[Zoom out]</translation>
    </message>
    <message>
        <source>[全体表示]</source>
        <translation>[Whole]</translation>
    </message>
    <message>
        <source>[用紙範囲表示]</source>
        <translation>[Paper]</translation>
    </message>
    <message>
        <source>[ドラッグ移動]</source>
        <translation>[Drag]</translation>
    </message>
    <message>
        <source>[ホイール縮小]</source>
        <translation>[Wheel out]</translation>
    </message>
    <message>
        <source>[ホイール拡大]</source>
        <translation>[Wheel in]</translation>
    </message>
</context>
</TS>
