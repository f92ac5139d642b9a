/*
 * Converts many drawings by running the program once per drawing as a child process. The inputs
 * are expanded into drawing paths with their relative names, and each gets a unique output path;
 * existing outputs are skipped. The remaining jobs run a limited number at a time and are polled
 * until each one ends. Results are reported on err as processes finish, then summed up.
 */
#include "cli/batch_convert.h"

#include "cli/command_support.h"
#include "common/file_utils.h"
#include "render/jw_kinds.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

namespace {

struct TJob {
    QString in, out;
};

// The drawings an argument names: a drawing itself, or those in a folder and its subfolders
// (sorted, so a batch always names its outputs alike), each with its path below the folder.
void Collect(const QString& arg, std::vector<std::pair<QString, QString>>& found) {
    const QFileInfo info(arg);
    // A drawing named directly keeps only its base name, so its output lands straight in outDir.
    if (!info.isDir()) {
        found.emplace_back(arg, info.completeBaseName());
        return;
    }
    const QDir root(info.absoluteFilePath());
    QStringList files;
    QDirIterator it(root.path(), QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (JwKindOf(f)) files << f;
    }
    files.sort();
    for (const QString& f : files) {
        const QString rel = root.relativeFilePath(f);
        // This is the path below the folder, shortened by the length of its extension as ExtOf
        // gives it.
        found.emplace_back(f, rel.left(rel.size() - ExtOf(rel).size()));
    }
}

QStringList CommandFor(const TBatchConvert& batch, const TJob& job) {
    const QString& format = batch.format;
    // Page formats go to the render command and the rest to convert; the colour arguments come
    // before the two paths.
    const bool page = format == u"pdf" || format == u"svg" || format == u"png";
    QStringList command = {page ? QStringLiteral("render") : QStringLiteral("convert")};
    if (!batch.colours.isEmpty()) command << batch.colours;
    return command << job.in << job.out;
}

} // namespace

QStringList BatchFormats() {
    return {"pdf", "svg", "png", "dxf", "jww", "jws", "jwc", "jwk"};
}

int RunBatchConvert(const TBatchConvert& batch, QTextStream& err) {
    std::vector<std::pair<QString, QString>> found;
    for (const QString& arg : batch.inputs)
        Collect(arg, found);

    std::vector<TJob> jobs;
    QSet<QString> targets; // case-folded, so that no two differ only in case
    int kept = 0;
    for (const auto& [in, rel] : found) {
        const QString stem = QDir(batch.outDir).filePath(rel);
        QString out = stem + u'.' + batch.format;
        // Names are compared case-folded: if "a/x.jww" and "A/x.jww" both go to pdf, the second
        // becomes "A/x_2.pdf". A name is reserved before the existing-file test, so a kept output
        // also keeps later drawings off it.
        for (int n = 2; targets.contains(out.toCaseFolded()); ++n)
            out = stem + u'_' + QString::number(n) + u'.' + batch.format;
        targets.insert(out.toCaseFolded());
        if (!batch.force && QFileInfo::exists(out)) {
            err << "rurozu-cli: " << out << " exists, kept (--force replaces it)\n";
            ++kept;
            continue;
        }
        jobs.push_back({in, out});
    }

    int failed = 0, done = 0, next = 0;
    const int total = int(jobs.size());
    const auto showProgress = [&] {
        if (!batch.progress) return;
        constexpr int kWidth = 30;
        // With 30 cells, 4 of 12 done fills 10; an empty batch shows a full bar.
        const int filled = total ? done * kWidth / total : kWidth;
        err << '\r' << '[' << QString(filled, u'#') << QString(kWidth - filled, u' ') << "] "
            << done << '/' << total << Qt::flush;
    };
    std::vector<std::unique_ptr<QProcess>> running;
    const auto start = [&](const TJob& job) {
        // Relative names may point into subfolders that do not exist yet, so these are created
        // before the process starts.
        QDir().mkpath(QFileInfo(job.out).absolutePath());
        auto p = std::make_unique<QProcess>();
        p->setProperty("in", job.in);
        p->start(batch.program, CommandFor(batch, job));
        running.push_back(std::move(p));
    };
    showProgress();
    while (done < total) {
        while (next < total && int(running.size()) < std::max(batch.jobs, 1))
            start(jobs[size_t(next++)]);
        for (auto it = running.begin(); it != running.end();) {
            QProcess& p = **it;
            // Each running process gets at most 50 ms to finish. One still running is left for the
            // next pass, so no single job blocks the others.
            if (p.state() != QProcess::NotRunning && !p.waitForFinished(50)) {
                ++it;
                continue;
            }
            const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            const QString says = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            // The progress line is blanked before any message, so the text does not mix with the
            // bar.
            if (batch.progress) err << '\r' << QString(45, u' ') << '\r';
            if (!ok) {
                ++failed;
                err << "rurozu-cli: failed: " << p.property("in").toString() << ": "
                    << (says.isEmpty() ? p.errorString() : says) << '\n';
            } else if (!says.isEmpty()) {
                err << says << '\n';
            }
            ++done;
            showProgress();
            it = running.erase(it);
        }
    }
    if (batch.progress) err << '\n';
    err << "rurozu-cli: " << (total - failed) << " converted, " << failed << " failed, " << kept
        << " kept\n";
    // Kept outputs count as success; only failed conversions give kExitCannotOpen.
    return failed == 0 ? kExitOk : kExitCannotOpen;
}
