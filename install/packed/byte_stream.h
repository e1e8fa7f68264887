#pragma once
// Where the packed-file code takes its bytes from and puts them: a packed file on disk or
// bytes in memory, a member file or a buffer. A source hands out its bytes one at a time
// from a block it refills, so the decoder's byte reads cost no call of their own.

#include <cstdint>
#include <span>
#include <string>

namespace install {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The next byte, 0-255, or -1 at the end of the bytes (or when they cannot be read).
  int next() {
    if (next_ == end_ && !refill()) return -1;
    return *next_++;
  }

 protected:
  // Makes the next block the bytes to come; false when there are no more.
  virtual bool refill() = 0;
  void setBlock(std::span<const uint8_t> block) {
    next_ = block.data();
    end_ = block.data() + block.size();
  }

 private:
  const uint8_t* next_ = nullptr;
  const uint8_t* end_ = nullptr;
};

// Bytes in memory, which must outlive the source.
class SpanSource : public ByteSource {
 public:
  explicit SpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  explicit SpanSource(std::string_view bytes) : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

 private:
  bool refill() override {
    if (handedOut_ || bytes_.empty()) return false;
    handedOut_ = true;
    setBlock(bytes_);
    return true;
  }

  std::span<const uint8_t> bytes_;
  bool handedOut_ = false;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::span<const uint8_t> bytes) = 0;
};

// Collects what is written.
class StringSink : public ByteSink {
 public:
  void write(std::span<const uint8_t> bytes) override { bytes_.append(bytes.begin(), bytes.end()); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Throws away what is written: a member the user chose to keep as it is is still decoded,
// to reach the member after it.
class DiscardingSink : public ByteSink {
 public:
  void write(std::span<const uint8_t>) override {}
};

}  // namespace install
