/*
 * Turns SIGINT and SIGTERM into a flag that ordinary code polls, because little else may be done
 * inside a signal handler.
 */
#include "app/QuitSignal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

// Written by the handler, hence volatile sig_atomic_t.
volatile std::sig_atomic_t gReceived = 0;

extern "C" void RecordQuitSignal(int) {
    gReceived = 1;
}

void SetHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitSignal::Install() {
    // Cleared before the handlers go in, so a signal caught earlier does not count.
    gReceived = 0;
    // SA_RESETHAND: the handler runs once, so the next signal gets the default action.
    for (int signal : {SIGINT, SIGTERM}) SetHandler(signal, RecordQuitSignal, SA_RESETHAND);
}

void QuitSignal::Uninstall() {
    for (int signal : {SIGINT, SIGTERM}) SetHandler(signal, SIG_DFL, 0);
    gReceived = 0;
}

bool QuitSignal::Received() {
    return gReceived != 0;
}

}  // namespace app
