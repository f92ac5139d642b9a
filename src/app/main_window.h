#pragma once

#include "app/app_paths.h"
#include "app/jw_document.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QFileDialog;
class QLabel;
class QRubberBand;
class TgraAttribute;

// The viewer's one window: a drawing panel, a status bar with the current operation and the
// cursor position, and the File menu. It owns the four documents and the graphic attribute
// table, and opens a drawing by its extension.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Kinds of the open document (JwType).
    enum { JwNone = 0, JwJwc = 1, JwJwk = 2, JwJww = 3, JwJws = 4 };
    // The documents by kind, JWC first; a kind without a document cannot be opened.
    using TDocuments = std::array<std::unique_ptr<TJwDocument>, 4>;

    static const QString kCaption;
    static const QString kPartialReadMessage;

    TForm1(const TAppPaths& paths, TDocuments docs, QWidget* parent = nullptr);
    ~TForm1() override;

    void OpenIniFile();
    void SaveIniFile();
    void MenuItem2Click();
    void MenuItem3Click();
    // The open dialog was confirmed with fn.
    void OpenDialogAccepted(const QString& fn);
    void JwFileOpen(const QString& fn);

    // Jw_cad environment: the reference file of user text variables and the colour and
    // line-type defaults of the kinds that bring none of their own.
    void GetRefFileName();
    void RefFileOpen();
    void JwcFileColorSet();
    void JwcFileLtypeSet();
    void JwsFileColorSet();
    void JwsFileLtypeSet();

    // Controls.
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QRubberBand* Selection1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;

    // Window state.
    QString IniFile;
    QString ZFolder;
    int MouseBtnState = 0;
    double MouseBtnX = 0;
    double MouseBtnY = 0;
    int mwheel1 = 1;
    double mwheel2 = 2.0;
    int colback = 0;
    int coljww = 2;
    int ltypjww = 2;
    int c300dpi = 0;
    int coljwc = 1;
    int coljws = 1;
    int ltypjwc = 1;
    int ltypjws = 1;
    double ltypmmdot = 0.035;
    QString ref_file;
    int JwType = JwNone;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The one message the user ever sees; tests replace it.
    virtual void ShowMessageBox(const QString& text);

private:
    void BuildControls();
    void FormCreate();
    void FormShow();
    void FormClose();
    TJwDocument* Document(int kind) const;

    TAppPaths paths_;
    TDocuments docs_;
    std::unique_ptr<TgraAttribute> graAtt_;
    bool closed_ = false;
};
