/* A C program with no Qt of its own calls the picker window through the C interface; the
 * library's scripted presses stand in for the user. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kalendo.h"

static int check(const char* presses, const char* text, int32_t returnType, const char* style,
                 const char* expected) {
    setenv("KALENDO_TEST_PRESS", presses, 1);
    const char* result = KALENDO(text, "Kalendo", "", 0, returnType, style, 0);
    if (strcmp(result, expected) != 0 || strcmp(KalendoReturnField, expected) != 0) {
        fprintf(stderr, "style %s, %s: got \"%s\", want \"%s\"\n", style, presses, result,
                expected);
        return 1;
    }
    return 0;
}

int main(void) {
    /* Day 81234 is 27 May 2023; a month on is 27 June, a year back 27 May 2022. */
    int failures = 0;
    failures += check("Next Month;Paste and exit", "81234", 1, "1", "81265");
    failures += check("key:Ctrl+PgUp;key:Shift+PgDown;key:Return", "81234", 1, "9", "80873");
    failures += check("Next Month;Exit do not paste", "81234", 1, "1", "");
    failures += check("Today;close", "81234", 1, "8", "");
    if (failures == 0) {
        puts("kalendo picker C check passed");
    }
    return failures == 0 ? 0 : 1;
}
