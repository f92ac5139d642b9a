#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

// Pictures decoded for one document: each file once for each size it is drawn at, so that a
// picture placed many times, or drawn again on every repaint, is read and decoded once. What is
// kept is never much larger than the view shows it (halved as long as it stays at least that
// large), and all that is kept stays within a pixel budget, the longest unused going first.
class TPictureCache {
public:
    struct Picture {
        QImage image;            // null when the file is no picture, or when it was not decoded
        QSize full;              // the file's own size, for the proportions
        bool overBudget = false; // not decoded: the render's decoding budget is spent
    };

    // The picture at path, halved as often as halvings(full size) says. A picture not yet kept at
    // that size is decoded when budget (pixels this render may still decode) is left, and its
    // pixels are taken from the budget.
    // Safe to call from several threads at once: the bands of one render share the cache.
    Picture Get(const QString& path, const std::function<int(QSize)>& halvings,
                std::atomic<qint64>& budget);
    void Clear();

private:
    struct Entry {
        QDateTime stamp; // the file's time when decoded: a changed file is decoded again
        QSize full;
        std::map<int, QImage> byHalvings;
        std::map<int, quint64> lastUse;
    };

    void Keep(Entry& e, int halvings, const QImage& image);
    void EvictBeyondBudget();

    std::mutex mutex;
    QHash<QString, Entry> entries;
    qint64 keptPixels = 0;
    quint64 clock = 0;
};

// How many times a picture fullWidth pixels wide may be halved and still be at least shownWidth
// pixels wide.
int HalvingsFor(int fullWidth, double shownWidth);
