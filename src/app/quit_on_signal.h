#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loops, with status 128 + the signal number, when a signal asks the program to
// end (the exit signals of common/clean_exit.h); the program then closes its window as after
// the exit command. Closing from inside the loop could pull the documents from under a dialog
// that is open just then, so this only ends the loops.
//
// A signal handler may do next to nothing: it writes the signal's number into a socket pair
// whose other end the event loop watches. Block the exit signals before the application starts
// its threads; one of these, made after the application, unblocks them in the calling thread
// alone, and blocks them again at its end, so that a late signal no longer cuts the clean-up
// short.
class TQuitOnSignal : public QObject {
public:
    TQuitOnSignal();
    ~TQuitOnSignal() override;

private:
    void Quit();

    int sockets_[2] = {-1, -1}; // written by the handler, read by the loop
    QSocketNotifier* notifier_ = nullptr;
};
