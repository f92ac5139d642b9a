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
// picture placed many times, or drawn again on every repaint, is read and decoded once. A picture
// is decoded at about the size the view shows it (halved as long as it stays at least that large),
// and only what is kept at that size stays in memory (a large BMP or JPEG shown small is never
// held whole at all), all of it within a budget of bytes, the longest unused going first.
class TPictureCache {
public:
    struct Picture {
        QImage image;            // null when the file is no picture, or when it was not decoded
        QSize full;              // the file's own size, for the proportions
        bool overBudget = false; // not decoded: the render's decoding budget is spent
    };

    // The picture at path, halved as often as halvings(full size) says. A picture not yet kept at
    // that size is decoded when budget (pixels this render may still decode) is left, and the
    // pixels its decoding took are taken from the budget.
    // Safe to call from several threads at once: the bands of one render share the cache.
    Picture Get(const QString& path, const std::function<int(QSize)>& halvings,
                std::atomic<qint64>& budget);
    void Clear();

private:
    struct Entry {
        QDateTime stamp; // the file's time when first seen: a changed file is looked at again
        QSize full;      // from the file's header
        std::map<int, QImage> byHalvings;
        std::map<int, quint64> lastUse;
        bool undecodable = false; // its header reads, its pixels do not
    };

    void Keep(Entry& e, int halvings, const QImage& image);
    void EvictBeyondBudget();

    std::mutex mutex;
    QHash<QString, Entry> entries;
    qint64 keptBytes = 0;
    quint64 clock = 0;
};

// How many times a picture fullWidth pixels wide may be halved and still be at least shownWidth
// pixels wide.
int HalvingsFor(int fullWidth, double shownWidth);
