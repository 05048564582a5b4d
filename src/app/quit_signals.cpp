/*
 * Turns SIGTERM and SIGINT into one flag that the handler sets and Requested polls; nothing here
 * clears it, so a request stays.
 */
#include "app/quit_signals.hpp"

#include <csignal>

namespace rotfang {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnQuitSignal(int) {
    requested = 1;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action{};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() {
    return requested != 0;
}

}  // namespace rotfang
