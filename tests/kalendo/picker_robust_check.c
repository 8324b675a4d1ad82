/* The picker called the way foreign programs call it: without a display, and from several
 * threads. Every call must come back with a status instead of ending the process, and the
 * process must end cleanly (the sanitizers watch the heap).
 *
 * Usage: kalendo_picker_robust_check nodisplay|threads|worker-first */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kalendo.h"

static int failures = 0;

static void expect(int condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

struct Call {
    const char* presses; /* NULL: the scripted presses stay as they are */
    const char* result;
    int32_t status;
    char copy[64];
};

static void* pick(void* argument) {
    struct Call* call = argument;
    if (call->presses != NULL) {
        setenv("KALENDO_TEST_PRESS", call->presses, 1);
    }
    call->result = KALENDO("81234", "Kalendo", "", 0, 1, "1", 0);
    call->status = klPickerStatus();
    snprintf(call->copy, sizeof call->copy, "%s", call->result);
    return NULL;
}

static void pickOn(pthread_t* thread, struct Call* call) {
    if (pthread_create(thread, NULL, pick, call) != 0) {
        expect(0, "a thread starts");
    }
}

/* Day 81234 is 27 May 2023; a month on is day 81265. */
static void noDisplay(void) {
    struct Call call = {"Next Month;Paste and exit", NULL, -1, ""};
    strcpy(KalendoReturnField, "kept");
    pick(&call);
    expect(strcmp(call.copy, "") == 0, "no window, no result");
    expect(call.status == 1, "status 1: no display");
    expect(strcmp(KalendoReturnField, "kept") == 0, "the return field is left alone");
    pick(&call);
    expect(call.status == 1, "a second call says so again");
    expect(KLDOW(81234, 0) == 7, "the date functions still answer");
}

static void threads(void) {
    struct Call first = {"Next Month;Paste and exit", NULL, -1, ""};
    pick(&first);
    expect(strcmp(first.copy, "81265") == 0 && first.status == 0, "the main thread picks");

    /* A second thread is refused, also while the main thread's window is open. */
    struct Call other = {NULL, NULL, -1, ""};
    pthread_t thread;
    pickOn(&thread, &other);
    pthread_join(thread, NULL);
    expect(strcmp(other.copy, "") == 0 && other.status == 2, "another thread is refused");
    expect(strcmp(KalendoReturnField, "81265") == 0, "a refused call leaves the field");

    struct Call meanwhile = {NULL, NULL, -1, ""};
    struct Call slow = {NULL, NULL, -1, ""};
    setenv("KALENDO_TEST_PRESS", "Next Month;Next Month;Next Month;Paste and exit", 1);
    pickOn(&thread, &meanwhile);
    pick(&slow);
    pthread_join(thread, NULL);
    expect(meanwhile.status == 2, "a thread calling during the main thread's window is refused");
    expect(strcmp(slow.copy, "81326") == 0 && slow.status == 0, "the main thread picks again");
}

/* A worker thread opens the first window; the main thread's call afterwards is refused and the
 * process still ends cleanly. */
static void workerFirst(void) {
    struct Call worker = {"Next Month;Paste and exit", NULL, -1, ""};
    pthread_t thread;
    pickOn(&thread, &worker);
    pthread_join(thread, NULL);
    expect(strcmp(worker.copy, "81265") == 0 && worker.status == 0, "the worker picks");
    struct Call main = {NULL, NULL, -1, ""};
    pick(&main);
    expect(strcmp(main.copy, "") == 0 && main.status == 2, "the main thread is refused");
}

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (strcmp(mode, "nodisplay") == 0) {
        noDisplay();
    } else if (strcmp(mode, "threads") == 0) {
        threads();
    } else if (strcmp(mode, "worker-first") == 0) {
        workerFirst();
    } else {
        fprintf(stderr, "usage: %s nodisplay|threads|worker-first\n", argv[0]);
        return 2;
    }
    if (failures == 0) {
        printf("kalendo picker %s check passed\n", mode);
    }
    return failures == 0 ? 0 : 1;
}
