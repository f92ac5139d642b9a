/*
 * Tests file drops on the main window. DroppedDrawing picks a drawing's path out of drag data, and
 * the window's drag-enter and drop handling opens that drawing. Urls builds the QMimeData that a
 * file manager's drag carries, and Local turns a name in the fixture's temporary folder into a
 * file URL for it.
 */
#include "app/file_drop.h"
#include "form_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowDropTest : public FormTest {
protected:
    // The unique_ptr keeps the data alive while the events and DroppedDrawing use its raw pointer.
    std::unique_ptr<QMimeData> Urls(const QStringList& urls) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> list;
        for (const QString& u : urls)
            list << QUrl(u);
        data->setUrls(list);
        return data;
    }
    QString Local(const QString& name) {
        return QUrl::fromLocalFile(tmp.filePath(name)).toString();
    }
};

TEST_F(WindowDropTest, TheFirstLocalDrawingOfADragIsTaken) {
    // Traced by the cases below: the four drawing suffixes match in any case, and the order of the
    // list decides which one is taken. Web URLs are passed over, and so are a folder named like a
    // drawing, a missing file, .txt and a name that only holds .jww before .bak.
    for (const char* name : {"a.JwW", "b.jwc", "c.jwk", "d.Jws", "notes.txt", "plan.jww.bak"})
        MakeFile(name);
    QDir().mkpath(tmp.filePath("folder.jww"));
    const struct {
        QStringList urls;
        const char* taken; // "" when the drag is refused
    } cases[] = {
        {{Local("a.JwW")}, "a.JwW"},
        {{Local("notes.txt"), Local("b.jwc"), Local("c.jwk")}, "b.jwc"},
        {{Local("d.Jws"), Local("a.JwW")}, "d.Jws"},
        {{"https://example.com/a.jww", Local("c.jwk")}, "c.jwk"},
        {{"https://example.com/a.jww"}, ""},
        {{Local("notes.txt"), Local("plan.jww.bak")}, ""},
        {{Local("folder.jww"), Local("missing.jww")}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.urls.join(' ')));
        // An empty taken means an empty QString is expected.
        const QString want = *c.taken ? tmp.filePath(c.taken) : QString();
        EXPECT_EQ(DroppedDrawing(Urls(c.urls).get()), want);
    }
    QMimeData text;
    // A path given as plain text carries no URL list, so nothing is taken.
    text.setText(tmp.filePath("a.JwW"));
    EXPECT_EQ(DroppedDrawing(&text), QString());
}

TEST_F(WindowDropTest, ADrawingDroppedAsACopyOpensAsFromTheOpenDialog) {
    QDir().mkpath(tmp.filePath("job"));
    const QString plan = MakeFile("job/PLAN.JWW");
    MakeFile("notes.txt");
    const struct {
        const char* what;
        QStringList urls;
        Qt::DropActions possible;
        bool opens;
    } cases[] = {
        {"copy or move",
         {Local("notes.txt"), Local("job/PLAN.JWW")},
         Qt::CopyAction | Qt::MoveAction,
         true},
        {"copy only", {Local("job/PLAN.JWW")}, Qt::CopyAction, true},
        // Accepting a move would have the file manager delete the drawing.
        {"move only", {Local("job/PLAN.JWW")}, Qt::MoveAction, false},
        {"no drawing", {Local("notes.txt")}, Qt::CopyAction | Qt::MoveAction, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form for each case, so an earlier open leaves no drawing type or recent file
        // behind.
        auto form = MakeForm();
        const auto data = Urls(c.urls);
        // As from a file manager: the drag enters, then is dropped; Qt hands the drop only to a
        // window that accepted the drag.
        QDragEnterEvent enter(QPoint(10, 10), c.possible, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent drop(QPointF(10, 10), c.possible, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);

        EXPECT_EQ(enter.isAccepted(), c.opens);
        EXPECT_EQ(drop.isAccepted(), c.opens);
        if (!c.opens) {
            // A refused drop opens nothing: no document call is logged and the drawing type stays
            // JwNone.
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(form->Docs.JwType, TForm1::JwNone);
            continue;
        }
        // Where a copy is possible, both events carry the copy action, even when a move was
        // offered too.
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        ASSERT_FALSE(log.empty());
        // Opened as from the Open dialog: the file is checked first, the upper-case .JWW is a jww
        // drawing, the title and ZFolder name its path and folder, and the recent list gains it.
        EXPECT_EQ(log.front(), "jww.FileCheck");
        EXPECT_EQ(form->Docs.JwType, TForm1::JwJww);
        EXPECT_EQ(form->windowTitle(), "Rurozu - " + plan);
        EXPECT_EQ(form->ZFolder, tmp.filePath("job") + "/");
        EXPECT_EQ(form->RecentFiles.Files().size(), 1);
    }
}

} // namespace
