// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a PulseAudio server's playback streams (sink inputs) as the server itself reports them,
// and prints each as it comes and goes, with the steady-clock time (CLOCK_MONOTONIC) of the
// server's word, one a line, flushed at once:
//     open INDEX SECONDS      a stream already there when the watch began
//     new INDEX SECONDS       a stream the server made
//     remove INDEX SECONDS    a stream the server ended
// after a first line "watching". Times are those of the events' arrival here, so they do not
// depend on how long a command polling the server would take to start on a busy machine. The
// server is the one PULSE_SERVER names. Watches until SIGINT or SIGTERM, or until the server goes
// away.
//
// Usage: watch_streams

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop-signal.h>
#include <pulse/mainloop.h>
#include <pulse/subscribe.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

pa_mainloop* Loop = nullptr;

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Say(const char* what, uint32_t index)
{
    std::printf("%s %u %.6f\n", what, index, SteadySeconds());
    std::fflush(stdout);
}

void OnSignal(pa_mainloop_api*, pa_signal_event*, int, void*) { pa_mainloop_quit(Loop, 0); }

void OnEvent(pa_context*, pa_subscription_event_type_t type, uint32_t index, void*)
{
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT)
        return;
    switch (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) {
    case PA_SUBSCRIPTION_EVENT_NEW:
        Say("new", index);
        break;
    case PA_SUBSCRIPTION_EVENT_REMOVE:
        Say("remove", index);
        break;
    default:
        break;
    }
}

void OnListed(pa_context*, const pa_sink_input_info* info, int last, void*)
{
    if (last == 0 && info != nullptr)
        Say("open", info->index);
}

void OnState(pa_context* context, void*)
{
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
        // Subscribed first, then listed: a stream made in between is told twice, never missed.
        pa_context_set_subscribe_callback(context, OnEvent, nullptr);
        if (pa_operation* subscribed
            = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr))
            pa_operation_unref(subscribed);
        std::printf("watching\n");
        std::fflush(stdout);
        if (pa_operation* listed = pa_context_get_sink_input_info_list(context, OnListed, nullptr))
            pa_operation_unref(listed);
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        pa_mainloop_quit(Loop, 1);
        break;
    default:
        break;
    }
}

} // namespace

int main()
{
    Loop = pa_mainloop_new();
    pa_signal_init(pa_mainloop_get_api(Loop));
    pa_signal_new(SIGINT, OnSignal, nullptr);
    pa_signal_new(SIGTERM, OnSignal, nullptr);
    pa_context* context = pa_context_new(pa_mainloop_get_api(Loop), "watch_streams");
    pa_context_set_state_callback(context, OnState, nullptr);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        std::fprintf(stderr, "watch_streams: cannot connect to the server\n");
        return 1;
    }
    int status = 0;
    pa_mainloop_run(Loop, &status);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_signal_done();
    pa_mainloop_free(Loop);
    return status;
}
