#pragma once

#include <string>
#include <string_view>

// Texts shared by the remote log posts and the bug reports.
namespace ReportText {

// True when the text is empty or holds only white space.
bool IsBlank(std::string_view text);

// The client version as the reports write it: "<major>.<minor>".
std::string ClientVersion();

}  // namespace ReportText
