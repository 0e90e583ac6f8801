/*
 * Runs the shared recording round trip on the fixed-column form.
 */
#include "Recording.h"

void qv::fuzz::testOne(Bytes input)
{
    testRecording(RecordForm::fixedColumns, input);
}
