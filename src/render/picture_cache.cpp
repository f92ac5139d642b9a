#include "render/picture_cache.h"
#include "render/image_loader.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// About 200 MB of 32-bit pixels kept for one document.
constexpr qint64 kKeptPixels = qint64(48) << 20;
constexpr int kMostHalvings = 24;

qint64 Pixels(QSize s) {
    return qint64(s.width()) * s.height();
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
// for it instead of decoding it as well.
TPictureCache::Picture TPictureCache::Get(const QString& path,
                                          const std::function<int(QSize)>& halvings,
                                          std::atomic<qint64>& budget) {
    const std::lock_guard lock(mutex);
    const QDateTime stamp = QFileInfo(path).lastModified();
    auto it = entries.find(path);
    if (it != entries.end() && it->stamp != stamp) {
        for (const auto& [k, image] : it->byHalvings)
            keptPixels -= Pixels(image.size());
        entries.erase(it);
        it = entries.end();
    }
    if (it != entries.end()) {
        const int k = halvings(it->full);
        const auto kept = it->byHalvings.find(k);
        if (kept != it->byHalvings.end()) {
            it->lastUse[k] = ++clock;
            return {kept->second, it->full, false};
        }
    }
    if (budget <= 0) return {QImage(), it != entries.end() ? it->full : QSize(), true};

    const QImage decoded = LoadImageFile(path);
    if (decoded.isNull()) return {};
    budget -= Pixels(decoded.size());
    Entry& e = entries[path];
    e.stamp = stamp;
    e.full = decoded.size();
    const int k = halvings(e.full);
    const QImage image =
        k == 0 ? decoded
               : decoded.scaled(std::max(1, e.full.width() >> k), std::max(1, e.full.height() >> k),
                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Keep(e, k, image);
    EvictBeyondBudget();
    return {image, e.full, false};
}

void TPictureCache::Keep(Entry& e, int halvings, const QImage& image) {
    e.byHalvings[halvings] = image;
    e.lastUse[halvings] = ++clock;
    keptPixels += Pixels(image.size());
}

// The picture just kept is the most recently used, so it goes last; one picture larger than the
// whole budget is kept alone.
void TPictureCache::EvictBeyondBudget() {
    while (keptPixels > kKeptPixels) {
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
        keptPixels -= Pixels(e.byHalvings[oldestK].size());
        e.byHalvings.erase(oldestK);
        e.lastUse.erase(oldestK);
        if (e.byHalvings.empty()) entries.remove(oldestPath);
    }
}

void TPictureCache::Clear() {
    const std::lock_guard lock(mutex);
    entries.clear();
    keptPixels = 0;
}
