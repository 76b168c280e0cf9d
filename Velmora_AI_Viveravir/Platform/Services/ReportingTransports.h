#pragma once

// The shared usage events and crash reporting send over HTTP. Called once at
// the start of the program, before the first event or report.
namespace ReportingTransports {
void installHttp();
} // namespace ReportingTransports
