/*
 * Tests the find command by calling RunFind in-process, with "find" put before the arguments and
 * both streams captured into strings. Find then splits standard output into lines and parses each
 * line as one JSON object. It returns the exit code, the parsed hits and the error text together.
 * The tests check one hit field by field, count hits per file across the whole examples folder,
 * and run a table of failing argument lists that must each give a set exit code, no hits and a
 * given phrase in the error text.
 */
#include "cli/find_command.h"

#include "support/temp_folder_test.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");

// The result of one in-process run: code starts at -1, and hits holds one object per non-empty
// output line in the order printed.
struct FindResult {
    int code = -1;
    QList<QJsonObject> hits;
    QString err;
};

FindResult Find(const QStringList& args) {
    FindResult r;
    QString out;
    QTextStream outStream(&out), err(&r.err);
    r.code = RunFind(QStringList{QStringLiteral("find")} + args, outStream, err);
    // Both streams are flushed before out is split, because text still buffered in a QTextStream
    // would not yet be in the string.
    outStream.flush();
    err.flush();
    // Empty lines are skipped, so a trailing newline adds no hit. A line that is not JSON fails
    // the test but still adds an empty object, so the count stays one per printed line.
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &e);
        EXPECT_EQ(e.error, QJsonParseError::NoError) << qPrintable(line);
        r.hits << doc.object();
    }
    return r;
}

using FindCommandTest = TempFolderTest;

// One line per text, with where it is and on which layer; a text variable is found by the
// value it shows and printed as stored and as displayed.
TEST_F(FindCommandTest, PrintsEachHitOfTheSamplesAsOneJsonLine) {
    FindResult r = Find({QStringLiteral("X1"), kExamples + "floor_plan.jww"});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    ASSERT_EQ(r.hits.size(), 1);
    const QJsonObject& x1 = r.hits[0];
    EXPECT_EQ(x1["file"].toString(), kExamples + "floor_plan.jww");
    EXPECT_EQ(x1["stored"].toString(), QStringLiteral("X1"));
    EXPECT_EQ(x1["displayed"].toString(), QStringLiteral("X1"));
    EXPECT_DOUBLE_EQ(x1["x"].toDouble(), -150.5);
    EXPECT_DOUBLE_EQ(x1["y"].toDouble(), -100.3);
    EXPECT_EQ(x1["group"].toInt(), 0);
    EXPECT_EQ(x1["layer"].toInt(), 12);
    EXPECT_EQ(x1["groupName"].toString(), QStringLiteral("平面図"));
    EXPECT_EQ(x1["layerName"].toString(), QString());

    // The pattern differs in case from the file name that the %f variable displays, yet it gives
    // one hit. So the pattern is matched against the displayed value ignoring case, while stored
    // keeps the variable as written.
    r = Find({QStringLiteral("floor_plan.JWW"), kExamples + "floor_plan.jww"});
    ASSERT_EQ(r.hits.size(), 1);
    EXPECT_EQ(r.hits[0]["stored"].toString(), QStringLiteral("%f"));
    EXPECT_EQ(r.hits[0]["displayed"].toString(), QStringLiteral("floor_plan.jww"));

    // A JWC drawing's texts carry the names of its layers too.
    r = Find({QStringLiteral("居間"), kExamples + "old_house.jwc"});
    ASSERT_EQ(r.hits.size(), 1);
    EXPECT_EQ(r.hits[0]["layerName"].toString(), QStringLiteral("文字"));
}

TEST_F(FindCommandTest, SearchesFoldersForEveryKind) {
    // The regular expression "." matches any non-empty text, so every text of each example is a
    // hit. The keys of perFile then show which files the folder search reached, sorted as QMap
    // keeps its keys.
    const FindResult r = Find({QStringLiteral("--regex"), QStringLiteral("."), kExamples});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    QMap<QString, int> perFile;
    for (const QJsonObject& hit : r.hits)
        ++perFile[QFileInfo(hit["file"].toString()).fileName()];
    EXPECT_EQ(perFile.keys(),
              QStringList({"desk_set.jws", "floor_plan.jww", "old_house.jwc", "wc_symbol.jwk"}));
    EXPECT_EQ(perFile["wc_symbol.jwk"], 1);
}

TEST_F(FindCommandTest, ExitsAsGrepDoes) {
    // A file with a drawing's extension but bytes that are not a drawing, which makes the "is not
    // a" refusal happen.
    const QString notADrawing = Path(QStringLiteral("fake.jww"));
    QFile f(notADrawing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("JwwData?no");
    f.close();
    const struct {
        QStringList args;
        int code;
        const char* says; // in err
    } rows[] = {
        {{QStringLiteral("no such text"), kExamples + "floor_plan.jww"}, 1, ""},
        {{QStringLiteral("--regex"), QStringLiteral("(X"), kExamples + "floor_plan.jww"},
         2,
         "invalid regular expression"},
        {{QStringLiteral("X1")}, 2, "usage"},
        {{QStringLiteral("X1"), Path(QStringLiteral("missing.jww"))}, 2, "no such file"},
        {{QStringLiteral("X1"), notADrawing}, 2, "is not a"},
    };
    // Each row must give its own exit code and no hits. The first row's says is empty, and every
    // string contains the empty string, so that row checks only the code.
    for (const auto& row : rows) {
        SCOPED_TRACE(qPrintable(row.args.join(' ')));
        const FindResult r = Find(row.args);
        EXPECT_EQ(r.code, row.code);
        EXPECT_TRUE(r.hits.isEmpty());
        EXPECT_TRUE(r.err.contains(QLatin1String(row.says))) << qPrintable(r.err);
    }
}

} // namespace
