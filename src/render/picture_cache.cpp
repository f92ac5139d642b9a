#include "render/picture_cache.h"
#include "render/image_loader.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// What the pictures kept for one document may take.
constexpr qint64 kKeptBytes = qint64(128) << 20;
constexpr int kMostHalvings = 24;

qint64 Pixels(QSize s) {
    return qint64(s.width()) * s.height();
}

// The picture's own pixels when it is drawn at its size, else it decoded at the size shown.
QImage Decoded(const QString& path, QSize full, int halvings, qint64& decodedPixels) {
    if (halvings == 0) {
        decodedPixels = Pixels(full);
        return LoadImageFile(path);
    }
    const QSize shown(std::max(1, full.width() >> halvings),
                      std::max(1, full.height() >> halvings));
    return LoadImageScaled(path, shown, decodedPixels);
}

} // namespace

int HalvingsFor(int fullWidth, double shownWidth) {
    if (!(shownWidth >= 1)) shownWidth = 1; // also NaN
    int k = 0;
    while (k < kMostHalvings && (fullWidth >> (k + 1)) >= shownWidth)
        ++k;
    return k;
}

// One picture is decoded at a time: a band that wants a picture another band is decoding waits
// for it instead of decoding it as well. The picture's size comes from its header, so that it is
// decoded only at the size it is shown at.
TPictureCache::Picture TPictureCache::Get(const QString& path,
                                          const std::function<int(QSize)>& halvings,
                                          std::atomic<qint64>& budget) {
    const std::lock_guard lock(mutex);
    const QDateTime stamp = QFileInfo(path).lastModified();
    auto it = entries.find(path);
    if (it != entries.end() && it->stamp != stamp) {
        for (const auto& [k, image] : it->byHalvings)
            keptBytes -= image.sizeInBytes();
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end()) {
        const QSize full = ImageFileSize(path);
        if (!full.isValid()) return {};
        it = entries.insert(path, Entry{stamp, full, {}, {}, false});
    }
    Entry& e = *it;
    if (e.undecodable) return {};
    const int k = halvings(e.full);
    const auto kept = e.byHalvings.find(k);
    if (kept != e.byHalvings.end()) {
        e.lastUse[k] = ++clock;
        return {kept->second, e.full, false};
    }
    if (budget <= 0) return {QImage(), e.full, true};

    qint64 decodedPixels = 0;
    const QImage image = Decoded(path, e.full, k, decodedPixels);
    budget -= decodedPixels;
    // A file whose header reads but whose pixels do not is not tried again at every placement.
    e.undecodable = image.isNull();
    if (e.undecodable) return {};
    const QSize full = e.full;
    Keep(e, k, image);
    EvictBeyondBudget(); // may move the entries about
    return {image, full, false};
}

void TPictureCache::Keep(Entry& e, int halvings, const QImage& image) {
    e.byHalvings[halvings] = image;
    e.lastUse[halvings] = ++clock;
    keptBytes += image.sizeInBytes();
}

// The picture just kept is the most recently used, so it goes last; one picture larger than the
// whole budget is kept alone.
void TPictureCache::EvictBeyondBudget() {
    while (keptBytes > kKeptBytes) {
        QString oldestPath;
        int oldestK = 0;
        quint64 oldest = std::numeric_limits<quint64>::max();
        int count = 0;
        for (auto it = entries.begin(); it != entries.end(); ++it)
            for (const auto& [k, use] : it->lastUse) {
                ++count;
                if (use < oldest) oldest = use, oldestPath = it.key(), oldestK = k;
            }
        if (count <= 1) return;
        Entry& e = entries[oldestPath];
        keptBytes -= e.byHalvings[oldestK].sizeInBytes();
        e.byHalvings.erase(oldestK);
        e.lastUse.erase(oldestK);
        if (e.byHalvings.empty()) entries.remove(oldestPath);
    }
}

void TPictureCache::Clear() {
    const std::lock_guard lock(mutex);
    entries.clear();
    keptBytes = 0;
}
