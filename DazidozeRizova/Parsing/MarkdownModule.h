#pragma once

// The markdown engine: parsing and conversion (Parsing/), styling (Styling/)
// and the editor (Editor/).
namespace DazidozeRizova {
constexpr const char *moduleName = "DazidozeRizova";
}
