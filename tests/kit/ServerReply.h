#pragma once

#include <string>

namespace kit {

/// Hands the library a server's reply text to the request of that call name, through
/// the native entry point the Java side calls when a response arrives.
void replyFromServer(const std::string& callName, const std::string& text);

}  // namespace kit
