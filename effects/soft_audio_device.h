#pragma once
#include <juce_audio_devices/juce_audio_devices.h>

// The "ASIO" device type of the software audio path. It lists the maker's drivers only:
// the keys under HKEY_LOCAL_MACHINE\software\asio whose upper-cased name contains
// "TARVOAUDIOASIO", each with a class id whose in-process server is registered, named by
// its "description" value (else by the key). Its devices drive such a driver through the
// driver's own interface (tarvo_asio.h), made as an in-process object by class id; the
// errors they report are the texts the software audio start tells apart ("No such device",
// "Driver failed to initialise", or the driver's own reason).
class SoftAsioDeviceType : public juce::AudioIODeviceType
{
public:
    SoftAsioDeviceType();

    void scanForDevices() override;
    juce::StringArray getDeviceNames (bool wantInputNames = false) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice*, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

    // A driver key's name is the maker's when, upper-cased, it contains this.
    static constexpr const char* makerKeyPart = "TARVOAUDIOASIO";
    static bool isMakerKey (const juce::String& keyName);
    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in hexadecimal digits.
    static bool isClassIdText (const juce::String& text);

private:
    juce::StringArray names, classIds;
};

// The panel's device managers: JUCE's device types first, then the "ASIO" type above.
class SoftAudioDeviceManager : public juce::AudioDeviceManager
{
public:
    void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override;
};

// Opens the software audio device on a manager, as the software audio start asks: the
// "ASIO" type made current by its name alone (nothing opened or closed by that), then the
// manager's default setup for that many channels with the preferred device name (a device
// of any type whose name equals it ignoring case, else the current type's default device),
// applied not as a chosen device. The error text, empty when the device runs; with no device
// to open (no type, or no device name at all) it is "device_is_null".
juce::String open_software_audio_device (juce::AudioDeviceManager&, int inputChannels, int outputChannels,
                                         const juce::String& preferredDeviceName);
