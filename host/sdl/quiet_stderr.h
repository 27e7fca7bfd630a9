// Keeps standard error quiet for a while: the libraries behind SDL describe at length, on
// standard error, every sound or display system they look for and do not find.
#pragma once

namespace host {

class QuietStandardError {
public:
    QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError();

private:
    int saved_ = -1;
};

}  // namespace host
