// Handing a PDF to a CUPS print queue through libcups, as one job.
#pragma once
#include <string>

namespace tool {

struct QueuedJob {
    std::string queue;  // the destination that took the job
    int id;
};

// Sends the PDF to the named queue (the default destination when queue is
// empty) as one job of that name. A server that cannot be reached, an
// unknown queue or a refused job is an error; a job begun and then refused
// is cancelled.
QueuedJob sendToQueue(const std::string& queue, const std::string& jobName, const std::string& pdf);

}  // namespace tool
