#include "platform/kernel_control.h"

namespace platform
{
// The driver and its interface exist only on Windows.
struct KernelControl::Impl {};

KernelControl::KernelControl() = default;
KernelControl::~KernelControl() = default;

bool KernelControl::findDevice (const juce::String&, juce::String&) { return false; }
bool KernelControl::findInterfacePath (juce::String&)              { return false; }
bool KernelControl::open (const juce::String&, juce::uint32& lastError) { lastError = 2; return false; }
bool KernelControl::isOpen() const { return false; }
void KernelControl::close() {}
bool KernelControl::exchange (juce::uint32, const void*, size_t, void*, size_t) { return false; }

juce::StringArray render_endpoint_names (int) { return {}; }
}
