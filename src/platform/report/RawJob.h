#pragma once
// Jobs to CUPS queues: text-mode bytes go as a raw job the printer takes as they are,
// graphic pages as a PDF the queue's filters render.
#include <string>
#include <string_view>

namespace fv::report {

// The queue documents go to: the configured one, else the CUPS default; empty when
// there is neither.
std::string pagePrinterQueue(const std::string& configured);

// Each submits one job. Throws ReportError when there is no queue, the server does not
// answer ("O servidor de impressão não responde (<address>)") or it refuses the job.
void submitRawJob(const std::string& queue, const std::string& title, std::string_view bytes);
void submitPdfJob(const std::string& queue, const std::string& title, std::string_view bytes);

} // namespace fv::report
