#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Two line ends meet when both coordinates differ by at most this much; frame lines and the
// lines joined into polylines are matched with it.
inline constexpr double kEndMeetTol = 1e-8;

bool EndsMeet(double x1, double y1, double x2, double y2);

// The ends of a set of lines, found again by position, so that joining lines end to end looks
// at the few lines near a point instead of all of them. Lines are numbered by the caller (small
// numbers from 0) and belong to a family; lines of different families never meet. A search
// finds the lowest-numbered line that is still in the index, which is the order in which a
// front-to-back scan of the lines would have met them.
class TDxfEndIndex {
public:
    using Family = std::array<int, 4>;

    // Adds both ends of a line; an end that is not finite meets nothing and is left out. All
    // lines are added before the first search.
    void Add(int line, const Family& f, double x1, double y1, double x2, double y2);
    // The lowest line number >= from of family f with an end meeting (x, y); -1 when none.
    int Next(const Family& f, double x, double y, int from);
    // The line is never found again.
    void Remove(int line);

private:
    struct Entry {
        Family f;
        double cx, cy; // the grid cell of the end
        int line;
        double x, y;
    };

    static bool Before(const Entry& a, const Entry& b);
    void Prepare();
    // The first entry at or after i that has not been removed.
    std::size_t Live(std::size_t i);

    std::vector<Entry> entries_;    // by family, cell, line
    std::vector<std::size_t> skip_; // i itself while entry i is live, else a later entry
    std::vector<std::array<std::size_t, 2>> where_; // per line, its entries
    bool prepared_ = false;
};
