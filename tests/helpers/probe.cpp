// probe.exe: writes how it was started (StartRecord.h) into a small text
// file, then exits 0.
//
// The record goes to the path in the environment variable TOVARUN_PROBE_OUT,
// or to probe.txt beside the probe when that is unset.
#include "StartRecord.h"

int main(int argc, char** argv) {
    return writeRecord(recordPath("TOVARUN_PROBE_OUT", "probe.txt"), startRecord(argc, argv)) ? 0
                                                                                              : 1;
}
