// Two hand-overs between threads that use none of rurozu's code, for ThreadSanitizer: what it
// reports here it reports in the test programs too, and it is not a race in either.
//   pool: a task made on one thread and run on a thread of Qt's pool. The pool hands it over
//         under its own mutex, which Debian's Qt (not built with ThreadSanitizer) locks with
//         futexes the tool does not see, so the task's captured state looks unordered.
//   time: local-time conversions on two threads at once. glibc guards its time-zone state with
//         a lock of its own, which the tool does not see either.
// Built and run by scripts/tsan-tests; either reporting nothing means a suppression in
// tsan.supp has lost its reason.
#include <QCoreApplication>
#include <QDateTime>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

void Pool() {
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i) {
        auto value = std::make_shared<int>(i);
        QThreadPool::globalInstance()->start([value, &done] { done += *value; });
    }
    QThreadPool::globalInstance()->waitForDone();
    std::printf("pool: %d\n", done.load());
}

void Time() {
    const auto convert = [] {
        long s = 0;
        for (int i = 0; i < 200; ++i)
            s += QDateTime(QDate(2000 + i % 20, 1 + i % 12, 1), QTime(12, 0)).toSecsSinceEpoch();
        return s;
    };
    long a = 0, b = 0;
    std::thread t1([&] { a = convert(); });
    std::thread t2([&] { b = convert(); });
    t1.join();
    t2.join();
    std::printf("time: %ld\n", a - b);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "time") == 0)
        Time();
    else
        Pool();
    return 0;
}
