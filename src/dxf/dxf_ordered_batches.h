#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

// Work cut into batches whose results must be used in batch order, such as the parts of a file:
// two lanes produce them, this thread (lane 0) and a helper thread (lane 1), each taking the next
// batch nobody has taken, and this thread consumes the results in order as soon as they are
// ready. At most kSlots results exist at a time, in slots that are reused, so memory stays
// bounded however many batches there are.
//
// produce(lane, k, result) fills the empty result of batch k; consume(k, result) uses it and
// leaves it empty again. Produce runs on both threads at once, so each lane must keep its own
// state; consume runs on this thread only.
template <class Result>
class TDxfOrderedBatches {
public:
    template <class Produce, class Consume>
    static void Run(int n, Produce produce, Consume consume) {
        TDxfOrderedBatches b(n);
        std::thread helper([&] {
            for (int k; (k = b.TakeWhenFree()) >= 0;) {
                produce(1, k, b.slots_[Slot(k)]);
                b.MarkReady(k);
            }
        });
        b.ProduceAndConsume(produce, consume);
        helper.join();
    }

private:
    static constexpr int kSlots = 4;
    static int Slot(int k) { return k % kSlots; }

    explicit TDxfOrderedBatches(int n) : n_(n) {}

    // This thread's loop: the next result in order as soon as it is ready, else a batch of its
    // own while a slot is free, else waiting for the helper.
    template <class Produce, class Consume>
    void ProduceAndConsume(Produce& produce, Consume& consume) {
        std::unique_lock lock(mutex_);
        while (consumed_ < n_) {
            if (ready_[Slot(consumed_)]) {
                const int k = consumed_;
                lock.unlock();
                consume(k, slots_[Slot(k)]);
                lock.lock();
                ready_[Slot(k)] = false;
                ++consumed_;
                changed_.notify_all();
            } else if (CanTake()) {
                const int k = next_++;
                lock.unlock();
                produce(0, k, slots_[Slot(k)]);
                lock.lock();
                ready_[Slot(k)] = true;
            } else {
                changed_.wait(lock);
            }
        }
    }

    // A batch may be taken while one is left and its slot is free.
    bool CanTake() const { return next_ < n_ && next_ < consumed_ + kSlots; }

    // The helper's next batch, once its slot is free; -1 when none is left.
    int TakeWhenFree() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return next_ >= n_ || CanTake(); });
        return next_ < n_ ? next_++ : -1;
    }

    void MarkReady(int k) {
        std::lock_guard lock(mutex_);
        ready_[Slot(k)] = true;
        changed_.notify_all();
    }

    const int n_;
    int next_ = 0, consumed_ = 0; // the next batch to take and to consume
    std::array<Result, kSlots> slots_{};
    std::array<bool, kSlots> ready_{};
    std::mutex mutex_;
    std::condition_variable changed_;
};
