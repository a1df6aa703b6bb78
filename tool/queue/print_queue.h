// Handing a PDF to a CUPS print queue through libcups, as one job, and
// making sure the server has it whole before the job counts as handed on.
#pragma once
#include <string>

#include "tool/printing/queue_job.h"

namespace tool {

// Sends the PDF to the named queue (the default destination when queue is
// empty) as one job of that name. Returns only once the server has
// answered the document with success and the job shows the document
// received. A server that cannot be reached or does not answer, an
// unknown queue, a refused job or a document not received is an error; a
// job begun and then not taken whole is cancelled.
QueuedJob sendToQueue(const std::string& queue, const std::string& jobName, const std::string& pdf,
                      const JobOptions& options);

}  // namespace tool
