#include "platform/system/TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace velmora {

namespace {
int gPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gPipe[1], &byte, 1);
}
}  // namespace

void gestisciSegnaliTermine(std::function<void()> termina) {
    if (gPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, gPipe) != 0) {
        return;
    }
    // Owned by the application, so it goes with it at the end of the run (the handler refers to
    // objects that the application outlives).
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, termina = std::move(termina)] {
                         char byte = 0;
                         [[maybe_unused]] const auto got = ::read(gPipe[0], &byte, 1);
                         notifier->setEnabled(false);
                         termina();
                     });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(sig, &action, nullptr);
    }
}

namespace {
int gInterruzione[2] = {-1, -1};

void onInterruzione(int sig) {
    const char byte = static_cast<char>(sig);
    [[maybe_unused]] const auto written = ::write(gInterruzione[1], &byte, 1);
}
}  // namespace

void interrompiSuSegnale() {
    if (gInterruzione[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gInterruzione) != 0) {
            return;
        }
        // The main thread may be blocked anywhere (a read of standard input, a statement): a
        // thread of its own ends the process.
        std::thread([] {
            char sig = 0;
            while (::read(gInterruzione[0], &sig, 1) != 1) {
            }
            const char* nome = sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "SIGHUP";
            std::fprintf(stderr, "Stopped by %s: nothing that was not yet committed has been stored\n", nome);
            std::fflush(stderr);
            ::_exit(128 + sig);
        }).detach();
    }
    struct sigaction action = {};
    action.sa_handler = onInterruzione;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(sig, &action, nullptr);
    }
}

}  // namespace velmora
