#pragma once
// Records what is written to std::cout while it lives, and what had reached the stream at each
// flush, so a test can tell a flushed line from a buffered one.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

class CoutRecorder {
  public:
    CoutRecorder() : previous_(std::cout.rdbuf(&buffer_)) {}
    ~CoutRecorder() { std::cout.rdbuf(previous_); }
    CoutRecorder(const CoutRecorder&) = delete;
    CoutRecorder& operator=(const CoutRecorder&) = delete;

    std::string text() const { return buffer_.str(); }
    // The recorded text as it stood at each flush, in order.
    const std::vector<std::string>& flushes() const { return buffer_.flushes; }
    // True when every line written so far was followed by a flush before the next was begun.
    bool everyLineFlushed() const {
        const std::string all = text();
        for (std::string::size_type end = all.find('\n'); end != std::string::npos;
             end = all.find('\n', end + 1)) {
            bool flushed = false;
            for (const std::string& state : flushes()) {
                flushed = flushed || state.size() == end + 1;
            }
            if (!flushed) {
                return false;
            }
        }
        return true;
    }

  private:
    struct RecordingBuffer : std::stringbuf {
        int sync() override {
            flushes.push_back(str());
            return 0;
        }
        std::vector<std::string> flushes;
    };

    RecordingBuffer buffer_;
    std::streambuf* previous_;
};
