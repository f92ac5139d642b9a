#pragma once

#include <QCoreApplication>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The View menu, the view toolbar and the Help menu of the window: the actions with their
// texts, shortcuts and tips; the window connects them to its commands.
struct TViewActions {
    Q_DECLARE_TR_FUNCTIONS(TViewActions)

public:
    // Builds the menus (after the window's File menu) and the toolbar on window.
    explicit TViewActions(QMainWindow* window);

    QMenu* ViewMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QToolBar* ToolBar = nullptr;

    QAction* Fit = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* PreviousView = nullptr;
    // The separator after the view commands: a toggle of what is drawn with the drawing (the
    // sheet frame) goes before it, into the menu and onto the toolbar.
    QAction* FrameSection = nullptr;
    QAction* ToolBarFrameSection = nullptr;
    QAction* Search = nullptr;
    QAction* Measure = nullptr; // checkable: the measuring tool is on
    QAction* Settings = nullptr;
    QAction* Gestures = nullptr;
    QAction* About = nullptr;

    // A panel's own show/hide toggle, into the View menu and onto the toolbar before search.
    void AddPanelToggle(QAction* toggle);
};
