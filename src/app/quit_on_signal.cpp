/*
 * Routes the exit signals into the Qt event loop through a socket pair. The handler only writes
 * the signal number, as one byte, to one end, and a QSocketNotifier on the other end calls Quit,
 * which ends the loops. The constructor installs the handlers before it unblocks the signals in
 * the calling thread. The destructor blocks them again before the pair is torn down, so no handler
 * runs against a closed socket.
 */
#include "app/quit_on_signal.h"

#include "common/clean_exit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The handler's end of the socket pair.
volatile sig_atomic_t handlerSocket = -1;

void WriteSignal(int signo) {
    // write may change errno, and the interrupted code may be reading it, so errno is restored.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t written = write(handlerSocket, &number, 1);
    errno = savedErrno;
}

} // namespace

TQuitOnSignal::TQuitOnSignal() {
    const sigset_t exitSignals = ExitSignals();
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_) == 0) {
        // A full socket drops a repeated signal rather than hang the handler.
        fcntl(sockets_[0], F_SETFL, O_NONBLOCK);
        handlerSocket = sockets_[0];
        notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TQuitOnSignal::Quit);
        struct sigaction action = {};
        action.sa_handler = WriteSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (int signo = 1; signo < NSIG; ++signo)
            if (sigismember(&exitSignals, signo) == 1) sigaction(signo, &action, nullptr);
    }
    // Without the socket pair the signals end the program as they always did.
    pthread_sigmask(SIG_UNBLOCK, &exitSignals, nullptr);
}

TQuitOnSignal::~TQuitOnSignal() {
    const sigset_t exitSignals = ExitSignals();
    pthread_sigmask(SIG_BLOCK, &exitSignals, nullptr);
    if (sockets_[0] < 0) return;
    delete notifier_;
    handlerSocket = -1;
    close(sockets_[0]);
    close(sockets_[1]);
}

void TQuitOnSignal::Quit() {
    unsigned char signo = 0;
    // One byte is read per activation; signal 15, for example, ends the loops with status 143.
    if (read(sockets_[1], &signo, 1) == 1) QCoreApplication::exit(128 + signo);
}
