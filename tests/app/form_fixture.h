#pragma once

#include "app/main_window.h"
#include "graphics/tgraph2.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A window over four stand-in documents in a temporary program folder.

using CallLog = std::vector<std::string>;

// Guards the call log, which a render may write while the test thread reads it.
inline std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// Stands in for a document class: answers as told and logs every call with its kind's name.
// Like the real documents, a read names its file to the text variables, damaged or not, and
// emptying the document forgets it.
class FakeDocument : public TJwDocument {
public:
    FakeDocument(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

    bool FileCheck(const QString&) override { return Record("FileCheck", checkResult); }
    bool FileIn(const QString& fn) override {
        info_.CurFileName = fn;
        return Record("FileIn", readResult);
    }
    QString LastError() const override { return readResult ? QString() : "damaged"; }
    void DataFree() override {
        info_ = TDrawingInfo();
        Record("DataFree", true);
    }
    void FileColorSet(TgraAttribute&, TViewSwitches&) const override {
        Record("FileColorSet", true);
    }
    void FileLtypeSet(TgraAttribute&, const TViewSwitches&) const override {
        Record("FileLtypeSet", true);
    }
    void SetGAttLayer(TgraAttribute&) const override { Record("SetGAttLayer", true); }
    TExtents GetMinMaxZahyo() const override {
        Record("GetMinMaxZahyo", true);
        return extents;
    }
    void GLDrawALL(TGraph2& g, const TRefVars&) const override {
        {
            const std::lock_guard lock(LogMutex());
            drawnViews_.push_back(g.View);
        }
        Record("GLDrawALL", true);
        const bool untilCancelled = drawsUntilCancelled;
        while (held || (untilCancelled && !g.Cancelled()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (untilCancelled) Record("GLDrawALL cancelled", true);
    }
    const TDrawingInfo& DrawingInfo() const override { return info_; }
    bool GetPaperRange(double& x1, double& y1, double& x2, double& y2) const override {
        if (!hasPaper) return false;
        x1 = paper[0];
        y1 = paper[1];
        x2 = paper[2];
        y2 = paper[3];
        return true;
    }
    void Accept(TJwDocumentVisitor&) const override {}
    QStringList SkippedPictures() const override { return skipped; }
    bool FileOut(const QString&, int) override { return Record("FileOut", true); }

    // The views the renders drew, oldest first.
    std::vector<TViewState> DrawnViews() const {
        const std::lock_guard lock(LogMutex());
        return drawnViews_;
    }

    bool checkResult = true;
    bool readResult = true;
    bool hasPaper = false;
    // A render as long as a huge drawing's: it ends only when it is cancelled.
    std::atomic<bool> drawsUntilCancelled = false;
    // A render that waits, cancelled or not, until the test lets it go.
    std::atomic<bool> held = false;
    QStringList skipped;
    double paper[4] = {};
    TExtents extents;

private:
    // The window draws on a thread of its own, so a render may log while the test thread opens
    // the next file; a test reads the log once the render has finished (FinishRender).
    bool Record(const char* call, bool result) const {
        const std::lock_guard lock(LogMutex());
        log_.push_back(name_ + "." + call);
        return result;
    }
    std::string name_;
    CallLog& log_;
    TDrawingInfo info_;
    mutable std::vector<TViewState> drawnViews_;
};

// The window with the message box captured instead of shown.
class TestForm : public TForm1 {
public:
    using TForm1::TForm1;
    QStringList messages;

protected:
    void ShowMessageBox(const QString& text) override { messages << text; }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(tmp.filePath("bin"));
        paths = TAppPaths::Resolve(tmp.filePath("bin/rurozu"), true, tmp.filePath("config"),
                                   tmp.filePath("cache"), 1234);
    }

    std::unique_ptr<TestForm> MakeForm() {
        TForm1::TDocuments docs;
        const char* names[] = {"jwc", "jwk", "jww", "jws"};
        for (int i = 0; i < 4; ++i) {
            auto doc = std::make_unique<FakeDocument>(names[i], log);
            fakes[i] = doc.get();
            docs[i] = std::move(doc);
        }
        auto form = std::make_unique<TestForm>(paths, std::move(docs));
        // One band, so that a render is one GLDrawALL in the log.
        form->RenderThreadCount = 1;
        log.clear();
        return form;
    }

    QString MakeFile(const QString& name, const QByteArray& content = "data") {
        const QString path = tmp.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    // Waits until a render has logged call, as a render that has begun to draw.
    void WaitUntilLogged(const std::string& call) {
        for (;;) {
            {
                const std::lock_guard lock(LogMutex());
                if (std::find(log.begin(), log.end(), call) != log.end()) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    QTemporaryDir tmp;
    TAppPaths paths;
    CallLog log;
    FakeDocument* fakes[4] = {};
};
