/*
 * Counts live PumpingMessages in one process-wide int; Active is true while any exists.
 */
#include "PumpingMessages.h"

namespace platform {

namespace {

int pumpingDepth = 0;

}  // namespace

PumpingMessages::PumpingMessages() { ++pumpingDepth; }

PumpingMessages::~PumpingMessages() { --pumpingDepth; }

bool PumpingMessages::Active() { return pumpingDepth > 0; }

}  // namespace platform
