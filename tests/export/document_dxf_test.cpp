#include "export/document_dxf.h"
#include "render/render_session.h"

#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class DocumentDxfTest : public TempFolderTest {
protected:
    // Runs f in the test's folder, with output names as the command line gives them.
    template <class F>
    void InFolder(F f) {
        const QString here = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        f();
        QDir::setCurrent(here);
    }
    QStringList Entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// The sample drawing carries a picture, which every 2000 or 2007 export copies beside the DXF
// file. An export into a folder that holds it already keeps that picture and copies its own
// under a new name, whether the output is named with a folder or without; an export that fails
// leaves nothing of itself.
TEST_F(DocumentDxfTest, RepeatedExportsBesideTheDrawingKeepEveryPicture) {
    ASSERT_TRUE(QFile::copy(RUROZU_EXAMPLES_DIR "/floor_plan.jww", Path("floor_plan.jww")));
    InFolder([&] {
        const TJwFileUse use =
            UseJwFile("floor_plan.jww", [&](const TJwDocument& doc, TDocumentView&) {
                const struct {
                    QString out, picture;
                } exports[] = {{"a.dxf", "site_photo.bmp"},
                               {"b.dxf", "site_photo_1.bmp"},
                               {Path("c.dxf"), "site_photo_2.bmp"}};
                for (const auto& e : exports) {
                    SCOPED_TRACE(e.out.toStdString());
                    QString error;
                    ASSERT_TRUE(ExportDocumentDxf(doc, "floor_plan.jww", e.out, 2, {}, error))
                        << error.toStdString();
                    EXPECT_TRUE(QFile::exists(e.picture));
                    EXPECT_TRUE(FileContents(e.out).contains(e.picture.toUtf8()));
                }
                QStringList expected = Entries() << "d.dxf";
                expected.sort();
                QDir().mkdir("d.dxf"); // the drawing cannot take the place of a folder
                QString error;
                EXPECT_FALSE(ExportDocumentDxf(doc, "floor_plan.jww", "d.dxf", 2, {}, error));
                EXPECT_FALSE(error.isEmpty());
                EXPECT_EQ(Entries(), expected);
            });
        EXPECT_EQ(use.result, TOpenResult::Complete);
    });
}

} // namespace
