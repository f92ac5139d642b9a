/*
 * Creates the View and Help menus and the view toolbar on the window. Add builds each action with
 * its shortcuts and a tip that names its first shortcut. The toolbar holds the same action objects
 * as the menu, so a shortcut or a checked state is shared by both.
 */
#include "app/view_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

QAction* Add(QMenu* menu, const QString& text, const QList<QKeySequence>& keys,
             const QString& tip) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    // Only the first key is named in the tip, in the platform's own notation; an action without
    // keys keeps the bare tip.
    action->setToolTip(keys.isEmpty() ? tip
                                      : tip + QStringLiteral(" (") +
                                            keys.constFirst().toString(QKeySequence::NativeText) +
                                            QLatin1Char(')'));
    return action;
}

} // namespace

TViewActions::TViewActions(QMainWindow* window) {
    ViewMenu = window->menuBar()->addMenu(tr("表示(&V)"));
    Fit = Add(ViewMenu, tr("全体表示(&A)"), {QKeySequence(Qt::Key_Home)}, tr("図面全体を表示"));
    // The plain Plus and Minus keys are bound as well as the standard zoom keys, which may differ
    // from platform to platform.
    ZoomIn = Add(ViewMenu, tr("拡大(&I)"),
                 {QKeySequence(Qt::Key_Plus), QKeySequence(QKeySequence::ZoomIn)},
                 tr("画面の中心で拡大"));
    ZoomOut = Add(ViewMenu, tr("縮小(&O)"),
                  {QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)},
                  tr("画面の中心で縮小"));
    PreviousView = Add(ViewMenu, tr("前の表示(&P)"), {QKeySequence(QKeySequence::Back)},
                       tr("ひとつ前の表示範囲に戻る"));
    FrameSection = ViewMenu->addSeparator();
    Search = Add(ViewMenu, tr("文字検索(&F)..."), {QKeySequence(QKeySequence::Find)},
                 tr("図面の文字を検索"));
    Measure =
        Add(ViewMenu, tr("距離測定(&M)"), {QKeySequence(Qt::Key_M)}, tr("2点間の距離と角度を測る"));
    Measure->setCheckable(true);
    ViewMenu->addSeparator();
    Settings = ViewMenu->addAction(tr("設定(&S)..."));

    HelpMenu = window->menuBar()->addMenu(tr("ヘルプ(&H)"));
    Gestures = Add(HelpMenu, tr("操作方法(&G)"), {QKeySequence(QKeySequence::HelpContents)},
                   tr("マウスとキーの操作"));
    About = HelpMenu->addAction(tr("rurozuについて(&A)"));

    ToolBar = window->addToolBar(tr("表示"));
    ToolBar->setObjectName(QStringLiteral("ViewToolBar"));
    ToolBar->addActions({Fit, ZoomIn, ZoomOut, PreviousView});
    ToolBarFrameSection = ToolBar->addSeparator();
    ToolBar->addActions({Search, Measure});
}

void TViewActions::AddPanelToggle(QAction* toggle) {
    // Inserting before Search, rather than before the separator, puts panel toggles after the
    // frame section, next to the search and measure commands, in both the menu and the toolbar.
    ViewMenu->insertAction(Search, toggle);
    ToolBar->insertAction(Search, toggle);
}
