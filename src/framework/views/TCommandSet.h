/*
 * Keeps one bit for each command from 0 to 255, all clear at first. Enabling or disabling a higher
 * one does nothing.
 */
#pragma once
#include <bitset>
#include <cstdint>

// Which commands are enabled. Commands above 255 are always enabled.
class TCommandSet {
public:
    bool has(std::uint16_t cmd) const { return cmd > 255 || bits_.test(cmd); }
    void enable(std::uint16_t cmd) { if (cmd <= 255) bits_.set(cmd); }
    void disable(std::uint16_t cmd) { if (cmd <= 255) bits_.reset(cmd); }
    void enableAll() { bits_.set(); }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::bitset<256> bits_;
};
