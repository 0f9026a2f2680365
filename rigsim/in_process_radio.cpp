// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/in_process_radio.hpp"

class InProcessPort final : public SerialPort {
public:
    explicit InProcessPort(std::shared_ptr<InProcessRadio> radio) : radio_(std::move(radio)) {}

    void drive_rts_dtr_off() override { record("lines off"); }

    void write(std::span<const std::uint8_t> bytes) override {
        std::unique_lock lock(radio_->mutex_);
        radio_->plug_pulled_.wait(lock, [this] { return radio_->reading_ || radio_->unplugged_; });
        check_plugged();
        radio_->events_.push_back("write " + bytes_to_hex(bytes));
        const Bytes answer = radio_->radio_.receive(bytes);
        radio_->pending_.insert(radio_->pending_.end(), answer.begin(), answer.end());
    }

    std::vector<std::uint8_t> read(std::size_t max_bytes, std::chrono::milliseconds timeout,
                                   const Doorbell& bell) override {
        {
            std::lock_guard lock(radio_->mutex_);
            check_plugged();
            radio_->events_.push_back("read");
            auto& pending = radio_->pending_;
            if (!pending.empty()) {
                const auto count = std::min(max_bytes, pending.size());
                Bytes out(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
                pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
                return out;
            }
        }
        bell.wait(timeout);  // nothing else will arrive while we wait
        return {};
    }

    void close() noexcept override { record("close"); }

private:
    void record(const std::string& event) {
        std::lock_guard lock(radio_->mutex_);
        radio_->events_.push_back(event);
    }

    void check_plugged() const {
        if (radio_->unplugged_) throw LinkError("ResourceError", "the simulated radio was unplugged");
    }

    std::shared_ptr<InProcessRadio> radio_;
};

std::shared_ptr<InProcessRadio> InProcessRadio::create(SimRadio::Options options) {
    return std::shared_ptr<InProcessRadio>(new InProcessRadio(options));
}

PortOpener InProcessRadio::opener() {
    return [self = shared_from_this()](const std::string& port) -> std::unique_ptr<SerialPort> {
        {
            std::lock_guard lock(self->mutex_);
            self->events_.push_back("open " + port);
            self->pending_.clear();
        }
        return std::make_unique<InProcessPort>(self);
    };
}

std::vector<std::string> InProcessRadio::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

Sweep InProcessRadio::stream_sweep() {
    std::lock_guard lock(mutex_);
    const Sweep sweep = radio_.scope().sweep(std::as_const(radio_).selected(), radio_.state().tx, 0);
    for (const Bytes& frame : waveform_frames(sweep))
        pending_.insert(pending_.end(), frame.begin(), frame.end());
    return sweep;
}

void InProcessRadio::unplug() {
    {
        std::lock_guard lock(mutex_);
        unplugged_ = true;
    }
    plug_pulled_.notify_all();
}

void InProcessRadio::stop_reading() {
    std::lock_guard lock(mutex_);
    reading_ = false;
}
