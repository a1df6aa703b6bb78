// The entry point of korvane-queue.so: the table of its print queue
// functions.
#include "tool/printing/print_modules.h"
#include "tool/queue/print_queue.h"

extern "C" const tool::QueueModule* korvane_queue_module() {
    static const tool::QueueModule table{KORVANE_VERSION, sizeof(tool::QueueModule), tool::sendToQueue};
    return &table;
}
