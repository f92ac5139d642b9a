#pragma once

// The fixture of tests that write files: a temporary folder of their own, and the process-wide
// state fresh at the start and reset at the end.

#include "common/globals.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { ResetGlobals(); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};
