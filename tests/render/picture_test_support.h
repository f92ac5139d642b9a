#pragma once

// What the picture tests share: the render fixture with a folder of its own, the open drawing
// in its "dwg" subfolder, and pictures made by the test.

#include "render_test_support.h"

#include "common/file_utils.h"
#include "render/image_draw.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

class PictureTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("dwg"));
        doc.Info.CurFileName = Path("dwg/plan.jww");
    }

    QString Path(const QString& rel) const { return root.filePath(rel); }
    // The pictures beside the drawing, decoded afresh or kept in cache.
    TPictureSource Pictures(TPictureCache* cache = nullptr) const {
        return {DirOf(doc.Info.CurFileName), cache};
    }

    // A w x h picture at rel, its format by the extension unless one is given.
    QString Picture(const QString& rel, int w, int h, const char* format = nullptr) const {
        const QString path = Path(rel);
        QDir().mkpath(QFileInfo(path).path());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        EXPECT_TRUE(img.save(path, format)) << rel.toStdString();
        return path;
    }

    QString Written(const QString& rel, const QByteArray& bytes) const {
        const QString path = Path(rel);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Every file below the test's folder with its size and modification time.
    QStringList Listing() const {
        QStringList files;
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            files << info.filePath() + " " + QString::number(info.size()) + " " +
                         info.lastModified().toString(Qt::ISODateWithMs);
        }
        files.sort();
        return files;
    }

    QTemporaryDir root;
};
