#pragma once

#include "jww/jww_records.h"

#include <QVector>

#include <algorithm>
#include <tuple>
#include <type_traits>

// The entities of a drawing (EntLine/EntLineN … EntNo) or of one block definition
// (mLine/mLineN … mNo), seen as one list: the seven arrays in the order of their type codes, each
// with its count, and the drawing order. The list refers to the arrays of its owner; it owns
// nothing. Counts are authoritative but may exceed their arrays in a damaged file, so every walk
// stops at the shorter of the two.

// One kind's array and count; Const chooses a read-only view.
template <class T, bool Const>
struct TJwwEntityArray {
    using Record = T;
    using Vector = std::conditional_t<Const, const QVector<T>, QVector<T>>;
    using Count = std::conditional_t<Const, const int, int>;

    Vector* a;
    Count* n;

    // The entries that really exist.
    int Size() const { return std::clamp(*n, 0, int(a->size())); }
};

template <bool Const>
struct TJwwEntityListOf {
    template <class T>
    using Array = TJwwEntityArray<T, Const>;
    using Order = std::conditional_t<Const, const QVector<TEntJwwNo>, QVector<TEntJwwNo>>;
    using OrderCount = std::conditional_t<Const, const int, int>;

    std::tuple<Array<TEntJwwLine>, Array<TEntJwwEnko>, Array<TEntJwwTen>, Array<TEntJwwMoji>,
               Array<TEntJwwSunpo>, Array<TEntJwwSolid>, Array<TEntJwwBlock>>
        kinds;
    Order* order;           // EntNo or mNo
    OrderCount* orderCount; // Enthd.n1 or N

    template <class T>
    const Array<T>& Kind() const {
        return std::get<Array<T>>(kinds);
    }
    int OrderSize() const { return std::clamp(*orderCount, 0, int(order->size())); }
};

using TJwwEntityList = TJwwEntityListOf<false>;
using TJwwConstEntityList = TJwwEntityListOf<true>;

inline constexpr int kJwwEntityKinds = 7;
static_assert(std::tuple_size_v<decltype(TJwwEntityList::kinds)> == kJwwEntityKinds);

// The type code (TEntJwwNo::EntType) of a record type.
template <class T>
constexpr int JwwEntityType() {
    using Kinds = decltype(TJwwConstEntityList::kinds);
    int code = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::is_same_v<typename std::tuple_element_t<I, Kinds>::Record, T> ? code = int(I) + 1
                                                                             : 0),
         ...);
    }
    (std::make_index_sequence<kJwwEntityKinds>());
    return code;
}

// A block definition's entities; a document's come from EntitiesOf in jww_family_data.h.
inline TJwwEntityList EntitiesOf(TEntJwwBlockDef& d) {
    return {{{&d.mLine, &d.mLineN},
             {&d.mEnko, &d.mEnkoN},
             {&d.mTen, &d.mTenN},
             {&d.mMoji, &d.mMojiN},
             {&d.mSunpo, &d.mSunpoN},
             {&d.mSolid, &d.mSolidN},
             {&d.mBlock, &d.mBlockN}},
            &d.mNo,
            &d.N};
}

// The same arrays read-only.
template <class T>
TJwwEntityArray<T, true> AsConst(const TJwwEntityArray<T, false>& k) {
    return {k.a, k.n};
}

inline TJwwConstEntityList AsConst(const TJwwEntityList& l) {
    return {std::apply([](const auto&... k) { return std::make_tuple(AsConst(k)...); }, l.kinds),
            l.order, l.orderCount};
}

inline TJwwConstEntityList EntitiesOf(const TEntJwwBlockDef& d) {
    return AsConst(EntitiesOf(const_cast<TEntJwwBlockDef&>(d)));
}

// Calls f(array) for each kind, in type-code order.
template <bool Const, class F>
void ForEachKind(const TJwwEntityListOf<Const>& l, F&& f) {
    std::apply([&f](const auto&... k) { (f(k), ...); }, l.kinds);
}

// Calls f(entity) for every entity of one kind, from index 0 upwards.
template <class T, bool Const, class F>
void ForEachEntity(const TJwwEntityArray<T, Const>& k, F&& f) {
    const int n = k.Size();
    auto* e = k.a->data();
    for (int i = 0; i < n; ++i)
        f(e[i]);
}

// Calls f(entity) for every entity, kind by kind in type-code order; f takes each record type.
template <bool Const, class F>
void ForEachEntity(const TJwwEntityListOf<Const>& l, F&& f) {
    ForEachKind(l, [&f](const auto& k) { ForEachEntity(k, f); });
}

// Calls f(entity) for entry i of the drawing order when it names an existing entity.
template <bool Const, class F>
void VisitInOrder(const TJwwEntityListOf<Const>& l, int i, F&& f) {
    const TEntJwwNo no = (*l.order)[i];
    ForEachKind(l, [&](const auto& k) {
        using T = typename std::decay_t<decltype(k)>::Record;
        if (no.EntType == JwwEntityType<T>() && no.EntNo >= 0 && no.EntNo < k.Size())
            f((*k.a)[no.EntNo]);
    });
}

// Calls f(entity) for each entry of the drawing order that names an existing entity; entries of
// objects dropped as damaged are passed over.
template <bool Const, class F>
void ForEachInOrder(const TJwwEntityListOf<Const>& l, F&& f) {
    const int n = l.OrderSize();
    for (int i = 0; i < n; ++i)
        VisitInOrder(l, i, f);
}
