#pragma once

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli_command.h"

namespace tessera::cli {

// One run of tessera-cli with what it printed.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun run(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCli(arguments, out, err);
    return {code, out.str(), err.str()};
}

// A standard output on a disk that fills up after limit bytes.
class FillingOutput : public std::streambuf {
public:
    explicit FillingOutput(std::size_t limit) : limit_(limit) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (written_ == limit_) return traits_type::eof();
        ++written_;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        const auto taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(limit_ - written_));
        written_ += static_cast<std::size_t>(taken);
        return taken;
    }

private:
    std::size_t limit_;
    std::size_t written_ = 0;
};

// tessera-cli writing its standard output to a disk that fills up after limit bytes.
inline CliRun runFilling(std::size_t limit, const std::vector<std::string>& arguments)
{
    FillingOutput filling(limit);
    std::ostream out(&filling);
    std::ostringstream err;
    const int code = runCli(arguments, out, err);
    return {code, "", err.str()};
}

} // namespace tessera::cli
