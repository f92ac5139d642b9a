/*
 * Tests TDxfPolylineJoin, which collects lines and arcs per group key through Pw_AddEnt, joins
 * them end to end with Pw_Sort and leaves the polylines in dpw2. Candidates are written as Cand
 * values and handed over by Offer. Joined reads dpw2 back as Poly values whose comparison treats
 * NaN as equal to NaN. Table rows fix the expected vertices and angles. A plain reference join
 * checks random grids against the real one, and long shuffled curves check that whole chains are
 * found.
 */
#include "export/dxf_polyline_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Used for ends that must never meet anything.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A line (da 0) or circular arc offered for joining.
struct Cand {
    double x1, y1, x2, y2;
    // Signed included angle in radians; 0 makes Offer hand the candidate over as a line.
    double da = 0;
    // A difference in col, lay, ltp or wid keeps two touching candidates in separate polylines.
    int col = 1;
    int lay = 0;
    int ltp = 1;
    int wid = 0;
    // Candidates of different keys are never joined. Their polylines follow in the order the keys
    // were first offered, as the group row shows with key 2 before key 1.
    int key = 1;
};

struct Vtx {
    double x, y, a;
    // Exact comparison, except that NaN equals NaN, so a chain holding a NaN end can still be
    // matched against an expected one.
    bool operator==(const Vtx& o) const {
        const auto same = [](double p, double q) {
            return p == q || (std::isnan(p) && std::isnan(q));
        };
        return same(x, o.x) && same(y, o.y) && same(a, o.a);
    }
};

// The defaulted == compares the vertices, the closed flag and the colour.
struct Poly {
    std::vector<Vtx> v;
    bool closed = false;
    int col = 1;
    bool operator==(const Poly&) const = default;
};

// Lets gtest print both sides when an EXPECT_EQ on polylines fails.
std::ostream& operator<<(std::ostream& os, const Poly& p) {
    os << (p.closed ? "closed" : "open") << " col " << p.col << ":";
    for (const Vtx& v : p.v)
        os << " (" << v.x << ", " << v.y << ", " << v.a << ")";
    return os;
}

// Hands each candidate over with its index as entity number and type 1 for a line or 2 for an arc,
// followed by layer, colour, line type, width, ends and angle in Pw_AddEnt's order.
void Offer(TDxfPolylineJoin& m, const std::vector<Cand>& cands) {
    for (size_t n = 0; n < cands.size(); ++n) {
        const Cand& c = cands[n];
        m.Pw_AddEnt(c.key, int(n), c.da == 0 ? 1 : 2, c.lay, c.col, c.ltp, c.wid, c.x1, c.y1, c.x2,
                    c.y2, c.da);
    }
}

std::vector<Poly> Joined(const TDxfPolylineJoin& m) {
    std::vector<Poly> out;
    for (const TDXF_PolyWorkSub& w : m.dpw2) {
        // The stored count n must agree with the vertex list.
        EXPECT_EQ(w.n, w.v.size());
        Poly p{{}, w.clf, w.col};
        for (const TDXF_PLinePoint& v : w.v)
            p.v.push_back({v.x, v.y, v.a});
        out.push_back(p);
    }
    return out;
}

std::vector<Poly> Join(const std::vector<Cand>& cands) {
    TDxfPolylineJoin m;
    Offer(m, cands);
    m.Pw_Sort();
    return Joined(m);
}

TEST(DxfPolylineJoin, JoinsLinesAndArcsEndToEnd) {
    struct Row {
        const char* name;
        std::vector<Cand> cands;
        std::vector<Poly> polys;
    };
    const double q = kPi / 2;
    // Square traced: the start is (0,0)-(1,0); (1,0)-(1,1) and then (1,1)-(0,1) extend the end.
    // (0,1)-(0,0) meets the start with its second end, so (0,1) is put in front. The ends now
    // meet, and the repeated end is dropped.
    const std::vector<Row> rows = {
        {"one line", {{0, 0, 1, 0}}, {{{{0, 0, 0}, {1, 0, 0}}}}},
        {"a chain handed middle, left, right",
         {{1, 0, 2, 0}, {0, 0, 1, 0}, {2, 0, 3, 0}},
         {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}}},
        {"an arc after a line",
         {{3, 0, 1, 0}, {1, 0, 0, 1, q}},
         {{{{3, 0, 0}, {1, 0, q}, {0, 1, -q}}}}},
        {"an arc run against its direction",
         {{0, 3, 0, 1}, {1, 0, 0, 1, q}},
         {{{{0, 3, 0}, {0, 1, -q}, {1, 0, q}}}}},
        {"an arc met at the chain's start",
         {{0, 1, 0, 3}, {1, 0, 0, 1, q}},
         {{{{1, 0, q}, {0, 1, 0}, {0, 3, 0}}}}},
        {"an arc met at the chain's start against its direction",
         {{1, 0, 3, 0}, {1, 0, 0, 1, q}},
         {{{{0, 1, -q}, {1, 0, 0}, {3, 0, 0}}}}},
        {"a square in order round it: closed, each side once",
         {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}},
         {{{{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true}}},
        {"a square in another order",
         {{0, 1, 0, 0}, {1, 0, 1, 1}, {0, 0, 1, 0}, {1, 1, 0, 1}},
         {{{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, true}}},
        {"a circle of two half arcs",
         {{1, 0, -1, 0, kPi}, {-1, 0, 1, 0, kPi}},
         {{{{-1, 0, kPi}, {1, 0, kPi}}, true}}},
        {"a branch starts a polyline of its own",
         {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}},
         {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}, {{{1, 0, 0}, {1, 1, 0}}}}},
        {"another colour is not joined",
         {{0, 0, 1, 0}, {.x1 = 1, .y1 = 0, .x2 = 2, .y2 = 0, .col = 2}, {2, 0, 3, 0}},
         {{{{0, 0, 0}, {1, 0, 0}}}, {{{1, 0, 0}, {2, 0, 0}}, false, 2}, {{{2, 0, 0}, {3, 0, 0}}}}},
        {"nor another layer, line type or width",
         {{0, 0, 1, 0},
          {.x1 = 1, .y1 = 0, .x2 = 2, .y2 = 0, .lay = 17},
          {.x1 = 1, .y1 = 0, .x2 = 2, .y2 = 0, .ltp = 2},
          {.x1 = 1, .y1 = 0, .x2 = 2, .y2 = 0, .wid = 3}},
         {{{{0, 0, 0}, {1, 0, 0}}},
          {{{1, 0, 0}, {2, 0, 0}}},
          {{{1, 0, 0}, {2, 0, 0}}},
          {{{1, 0, 0}, {2, 0, 0}}}}},
        {"nor another group, whose polylines come after",
         {{.x1 = 1, .y1 = 0, .x2 = 2, .y2 = 0, .key = 2}, {0, 0, 1, 0}},
         {{{{1, 0, 0}, {2, 0, 0}}}, {{{0, 0, 0}, {1, 0, 0}}}}},
        {"ends within the tolerance meet",
         {{0, 0, 1, 0}, {1 + 5e-9, 0, 2, 0}},
         {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}}},
        {"ends further apart do not",
         {{0, 0, 1, 0}, {1 + 2e-8, 0, 2, 0}},
         {{{{0, 0, 0}, {1, 0, 0}}}, {{{1 + 2e-8, 0, 0}, {2, 0, 0}}}}},
        {"a line of no length",
         {{1, 0, 1, 0}, {0, 0, 1, 0}},
         {{{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}}}},
        {"ends that are not finite meet nothing",
         {{kNaN, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, INFINITY, 0}, {INFINITY, 0, 3, 0}},
         {{{{kNaN, 0, 0}, {1, 0, 0}, {2, 0, 0}, {INFINITY, 0, 0}}},
          {{{INFINITY, 0, 0}, {3, 0, 0}}}}},
    };
    // Each row is joined independently, so one row's failure does not hide another's.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Join(r.cands), r.polys);
    }
}

// Angles lose whole turns toward zero and keep their sign: 7 becomes 7 − 2π ≈ 0.717, −7 becomes
// −0.717 and 4π becomes 0, while π/2 and −π pass unchanged.
TEST(DxfPolylineJoin, AddEntKeepsIncludedAnglesBelowATurn) {
    struct Row {
        double pa, da;
    };
    const Row rows[] = {{-7, -(7 - 2 * kPi)}, {7, 7 - 2 * kPi}, {kPi / 2, kPi / 2},
                        {-kPi, -kPi},         {4 * kPi, 0},     {0, 0}};
    TDxfPolylineJoin m;
    for (const Row& r : rows)
        m.Pw_AddEnt(1, 0, 2, 0, 1, 1, 0, 1, 0, 0, 1, r.pa);
    // All six rows share key 1, so they fill one group in order.
    ASSERT_EQ(m.dpw1.size(), 1);
    for (size_t n = 0; n < std::size(rows); ++n) {
        SCOPED_TRACE(rows[n].pa);
        EXPECT_NEAR(m.dpw1[0].e[n].da, rows[n].da, 1e-12);
    }
}

TEST(DxfPolylineJoin, CandidatesCollectByGroupKey) {
    TDxfPolylineJoin m;
    // Arguments in order are key, entity number, type, layer, colour, line type, width, x1, y1,
    // x2, y2 and angle.
    m.Pw_AddEnt(5, 10, 1, 3, 4, 5, 6, 0, 0, 1, 0, 0);
    m.Pw_AddEnt(7, 11, 2, 0, 1, 1, 0, 0, 0, 1, 0, 1);
    m.Pw_AddEnt(5, 12, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0);
    ASSERT_EQ(m.dpw1.size(), 2);
    EXPECT_EQ(m.Pw_GetIdx(5), 0);
    EXPECT_EQ(m.Pw_GetIdx(7), 1);
    EXPECT_EQ(m.Pw_GetIdx(9), -1);
    // en counts the entries of the group, here the two of key 5.
    EXPECT_EQ(m.dpw1[0].en, 2);
    const TDXF_PolyWorkEntity& e = m.dpw1[0].e[0];
    EXPECT_EQ((std::vector<int>{e.eno, e.etp, e.lay, e.col, e.ltp, e.wid}),
              (std::vector<int>{10, 1, 3, 4, 5, 6}));

    m.Pw_Sort();
    // Key 5's two lines touch at (0,0) but differ in layer, colour, line type and width, so they
    // give two polylines; key 7 gives the third.
    EXPECT_EQ(m.dpw2.size(), 3);      // the two of key 5 differ in their attributes
    // Pw_Sort clears etp on entries it has taken into a polyline.
    EXPECT_EQ(m.dpw1[1].e[0].etp, 0); // used

    // Emptied by Pw_Init, groups start again from the first.
    m.Pw_Init();
    EXPECT_TRUE(m.dpw1.isEmpty());
    EXPECT_TRUE(m.dpw2.isEmpty());
    EXPECT_EQ(m.Pw_GetIdx(5), -1);
    m.Pw_AddEnt(7, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(m.Pw_GetIdx(7), 0);
    EXPECT_EQ(m.Pw_GetIdx(5), -1);
    m.Pw_Init();
    // A key found before an Init is not found after it.
    EXPECT_EQ(m.Pw_GetIdx(7), -1);
}

// The joining written as plain repeated scans of the candidates: each scan adds, in list
// order, every candidate that meets the chain's start or end as they are at that moment, and
// the scans go on while they add something and the chain is open.
std::vector<Poly> ScannedJoin(std::vector<Cand> cands) {
    // Both coordinates must be within 1e-8. A NaN or infinite difference fails the comparison, so
    // such ends meet nothing.
    const auto meets = [](double x1, double y1, double x2, double y2) {
        return std::fabs(x1 - x2) <= 1e-8 && std::fabs(y1 - y2) <= 1e-8;
    };
    std::vector<bool> used(cands.size());
    std::vector<Poly> out;
    // Each candidate still unused, in list order, starts a new polyline.
    for (size_t s = 0; s < cands.size(); ++s) {
        if (used[s]) continue;
        used[s] = true;
        const Cand& c0 = cands[s];
        std::deque<Vtx> v = {{c0.x1, c0.y1, c0.da}, {c0.x2, c0.y2, c0.da}};
        bool closed = false, grew = true;
        // Full passes repeat while one adds something, because a candidate skipped early in a pass
        // may meet an end that grew later in it.
        while (grew && !closed) {
            grew = false;
            for (size_t k = 0; k < cands.size() && !closed; ++k) {
                const Cand& c = cands[k];
                // Only colour is compared, since the random candidates differ in nothing else.
                if (used[k] || c.col != c0.col) continue;
                const Vtx& S = v.front();
                const Vtx& E = v.back();
                // A new front vertex leads into the old start. Its angle is −da when the arc runs
                // backward from x2 to x1, and da when it runs forward.
                if (meets(c.x1, c.y1, S.x, S.y)) {
                    v.push_front({c.x2, c.y2, -c.da});
                } else if (meets(c.x2, c.y2, S.x, S.y)) {
                    v.push_front({c.x1, c.y1, c.da});
                } else if (meets(c.x1, c.y1, E.x, E.y)) {
                    // At the end, the old last vertex takes the new segment's angle. The new last
                    // vertex gets the negated angle, as the table rows expect for open ends.
                    v.back().a = c.da;
                    v.push_back({c.x2, c.y2, -c.da});
                } else if (meets(c.x2, c.y2, E.x, E.y)) {
                    v.back().a = -c.da;
                    v.push_back({c.x1, c.y1, c.da});
                } else {
                    continue;
                }
                used[k] = grew = true;
                closed = meets(v.front().x, v.front().y, v.back().x, v.back().y);
            }
        }
        // The last vertex repeats the first in a closed chain, so it is dropped.
        if (closed) v.pop_back();
        out.push_back({{v.begin(), v.end()}, closed, c0.col});
    }
    return out;
}

// Crowded grids of lines and arcs of two colours, with branches, loops and repeated segments,
// their ends moved by less than the tolerance so that two ends can each meet a third but not
// each other: the polylines are those the plain scans give, in the same order.
TEST(DxfPolylineJoin, JoinsAsPlainScansWould) {
    // Fixed seeds keep the 300 rounds the same on every run.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> grid(0, 3), count(2, 40), colour(1, 2), kind(0, 2),
        jitter(-1, 1);
    // Points lie on a 4 by 4 grid, shifted by −6e-9, 0 or 6e-9. Two oppositely shifted ends are
    // 1.2e-8 apart, beyond the 1e-8 tolerance, yet each is within it of an unshifted end.
    const auto at = [&] { return grid(rng) + 6e-9 * jitter(rng); };
    for (int round = 0; round < 300; ++round) {
        std::vector<Cand> cands;
        const int n = count(rng);
        for (int c = 0; c < n; ++c) {
            // Lines, quarter arcs and negative third arcs, picked at random.
            const double da[] = {0, kPi / 2, -kPi / 3};
            const double x1 = at(), y1 = at(), x2 = at(), y2 = at();
            cands.push_back({x1, y1, x2, y2, da[kind(rng)], colour(rng)});
        }
        SCOPED_TRACE(round);
        EXPECT_EQ(Join(cands), ScannedJoin(cands));
    }
}

// Long curves handed in random order, some segments reversed, are joined whole.
TEST(DxfPolylineJoin, LongShuffledChains) {
    constexpr int kSegments = 5000;
    std::mt19937 rng(3);
    std::vector<Cand> open, ring;
    for (int i = 0; i < kSegments; ++i) {
        const bool flip = rng() % 2;
        // A zigzag: x runs from i to i + 1 while y alternates between 0 and 1.
        const double x1 = i, y1 = i % 2, x2 = i + 1, y2 = (i + 1) % 2;
        open.push_back(flip ? Cand{x2, y2, x1, y1} : Cand{x1, y1, x2, y2});
        const double t1 = 2 * kPi * i / kSegments, t2 = 2 * kPi * (i + 1) / kSegments;
        // Chords of the unit circle, each from angle t1 to t2.
        ring.push_back({std::cos(t1), std::sin(t1), std::cos(t2), std::sin(t2)});
    }
    // The last end is set to exactly (1,0), so the ring meets its first start despite rounding in
    // cos and sin of 2π.
    ring.back().x2 = 1, ring.back().y2 = 0;
    std::shuffle(open.begin(), open.end(), rng);
    std::shuffle(ring.begin(), ring.end(), rng);

    const std::vector<Poly> chain = Join(open);
    ASSERT_EQ(chain.size(), 1);
    // An open chain of 5000 segments has 5001 vertices.
    ASSERT_EQ(chain[0].v.size(), kSegments + 1);
    EXPECT_FALSE(chain[0].closed);
    // The step is +1 or −1 depending on the direction the chain was built in. Equal steps
    // throughout mean the vertices come out in order.
    const double step = chain[0].v[1].x - chain[0].v[0].x;
    for (int i = 0; i < kSegments; ++i)
        ASSERT_EQ(chain[0].v[i + 1].x - chain[0].v[i].x, step) << i;

    const std::vector<Poly> loop = Join(ring);
    ASSERT_EQ(loop.size(), 1);
    EXPECT_TRUE(loop[0].closed);
    // A closed loop keeps one vertex per segment, because its repeated end is dropped.
    EXPECT_EQ(loop[0].v.size(), kSegments);
}

} // namespace
