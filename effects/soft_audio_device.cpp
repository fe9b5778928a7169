#include "effects/soft_audio_device.h"
#include "platform/machine.h"
#include "tarvo_asio.h"

namespace
{
    constexpr const char* asioTypeName = "ASIO";

    // One driver object, opened for as long as the device lives.
    class SoftAsioDevice : public juce::AudioIODevice
    {
    public:
        SoftAsioDevice (const juce::String& deviceName, const juce::String& classId)
            : AudioIODevice (deviceName, asioTypeName)
        {
            driver = static_cast<TarvoAsioDriver*> (platform::create_inprocess_object (classId, TARVO_ASIO_INTERFACE_ID));
            if (driver == nullptr)
            {
                initError = "No such device";
                return;
            }
            if (driver->init() == 0)
            {
                initError = driverError();
                if (initError.isEmpty())
                    initError = "Driver failed to initialise";
                return;
            }
            int32_t ins = 0, outs = 0, smallest = 0, largest = 0, preferred = 0;
            driver->channels (&ins, &outs);
            driver->bufferSizes (&smallest, &largest, &preferred);
            numIns = juce::jlimit (0, maxChannels, (int) ins);
            numOuts = juce::jlimit (0, maxChannels, (int) outs);
            preferredSize = preferred;
            for (int size = 16; size <= 8192; size *= 2)
                if (size >= smallest && size <= largest)
                    sizes.add (size);
            sizes.addIfNotAlreadyThere (preferred);
            sizes.sort();
        }

        ~SoftAsioDevice() override
        {
            close();
            if (driver != nullptr)
                driver->Release();
        }

        juce::StringArray getOutputChannelNames() override { return channelNames ("Output", numOuts); }
        juce::StringArray getInputChannelNames() override { return channelNames ("Input", numIns); }

        juce::Array<double> getAvailableSampleRates() override
        {
            juce::Array<double> rates;
            if (driver == nullptr)
                return rates;
            for (double candidate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
                if (driver->canRunAt (candidate) != 0)
                    rates.add (candidate);
            if (rates.isEmpty() && driver->currentRate() > 0)
                rates.add (driver->currentRate());
            return rates;
        }

        juce::Array<int> getAvailableBufferSizes() override { return sizes; }
        int getDefaultBufferSize() override { return preferredSize; }

        juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate,
                           int bufferSizeSamples) override
        {
            close();
            if (driver == nullptr || initError.isNotEmpty())
                return initError;
            error.clear();

            if (driver->setRate (sampleRate) == 0)
                return error = "Can't set the sample rate to " + juce::String (sampleRate, 0) + " Hz: " + driverError();

            activeIns = inputChannels;
            activeIns.setRange (numIns, juce::jmax (0, activeIns.getHighestBit() + 1 - numIns), false);
            activeOuts = outputChannels;
            activeOuts.setRange (numOuts, juce::jmax (0, activeOuts.getHighestBit() + 1 - numOuts), false);
            blockSize = sizes.contains (bufferSizeSamples) ? bufferSizeSamples : preferredSize;
            rate = sampleRate;

            if (driver->start (blockSize, &SoftAsioDevice::processBlock, this) == 0)
                return error = "Can't start device: " + driverError();
            opened = true;
            return {};
        }

        void close() override
        {
            stop();
            if (opened && driver != nullptr)
                driver->stop();
            opened = false;
        }

        bool isOpen() override { return opened; }

        void start (juce::AudioIODeviceCallback* newCallback) override
        {
            if (! opened || newCallback == nullptr || newCallback == callback)
                return;
            stop();
            newCallback->audioDeviceAboutToStart (this);
            const juce::ScopedLock sl (callbackLock);
            callback = newCallback;
        }

        void stop() override
        {
            juce::AudioIODeviceCallback* old = nullptr;
            {
                const juce::ScopedLock sl (callbackLock);
                std::swap (old, callback);
            }
            if (old != nullptr)
                old->audioDeviceStopped();
        }

        bool isPlaying() override { return callback != nullptr; }
        juce::String getLastError() override { return initError.isNotEmpty() ? initError : error; }
        int getCurrentBufferSizeSamples() override { return blockSize; }
        double getCurrentSampleRate() override { return opened ? rate : (driver != nullptr ? driver->currentRate() : 0.0); }
        int getCurrentBitDepth() override { return 32; }
        juce::BigInteger getActiveOutputChannels() const override { return activeOuts; }
        juce::BigInteger getActiveInputChannels() const override { return activeIns; }

        int getOutputLatencyInSamples() override { return latency (false); }
        int getInputLatencyInSamples() override { return latency (true); }

    private:
        static constexpr int maxChannels = 32;

        static juce::StringArray channelNames (const char* prefix, int count)
        {
            juce::StringArray result;
            for (int i = 0; i < count; ++i)
                result.add (juce::String (prefix) + " " + juce::String (i + 1));
            return result;
        }

        juce::String driverError() const
        {
            char text[512] = {};
            driver->errorText (text, (int32_t) sizeof (text));
            return juce::String::fromUTF8 (text);
        }

        int latency (bool input) const
        {
            int32_t in = 0, out = 0;
            if (driver != nullptr)
                driver->latencies (&in, &out);
            return input ? in : out;
        }

        static void TARVO_ASIO_METHOD processBlock (void* context, const float* const* inputs, float* const* outputs, int32_t frames)
        {
            static_cast<SoftAsioDevice*> (context)->process (inputs, outputs, frames);
        }

        // On the driver's audio thread: the active channels only, as JUCE's devices pass them.
        void process (const float* const* inputs, float* const* outputs, int frames)
        {
            const float* ins[maxChannels];
            float* outs[maxChannels];
            int numActiveIns = 0, numActiveOuts = 0;
            for (int c = 0; c < numIns; ++c)
                if (activeIns[c])
                    ins[numActiveIns++] = inputs[c];
            for (int c = 0; c < numOuts; ++c)
                if (activeOuts[c])
                    outs[numActiveOuts++] = outputs[c];

            const juce::ScopedLock sl (callbackLock);
            if (callback != nullptr)
                callback->audioDeviceIOCallbackWithContext (ins, numActiveIns, outs, numActiveOuts, frames, {});
            else
                for (int c = 0; c < numActiveOuts; ++c)
                    juce::FloatVectorOperations::clear (outs[c], frames);
        }

        TarvoAsioDriver* driver = nullptr;
        juce::String initError, error;   // the driver not made or not initialised; the last open's
        int numIns = 0, numOuts = 0, preferredSize = 256, blockSize = 256;
        double rate = 0;
        juce::Array<int> sizes;
        juce::BigInteger activeIns, activeOuts;
        bool opened = false;
        juce::CriticalSection callbackLock;
        juce::AudioIODeviceCallback* callback = nullptr;
    };
}

//==============================================================================
SoftAsioDeviceType::SoftAsioDeviceType() : AudioIODeviceType (asioTypeName) {}

bool SoftAsioDeviceType::isMakerKey (const juce::String& keyName)
{
    return keyName.toUpperCase().contains (makerKeyPart);
}

bool SoftAsioDeviceType::isClassIdText (const juce::String& text)
{
    if (text.length() != 38 || ! text.startsWithChar ('{') || ! text.endsWithChar ('}'))
        return false;
    for (int i = 1; i < 37; ++i)
    {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != '-' : juce::CharacterFunctions::getHexDigitValue (text[i]) < 0)
            return false;
    }
    return true;
}

void SoftAsioDeviceType::scanForDevices()
{
    names.clear();
    classIds.clear();
    const juce::String asioKey ("software\\asio");
    for (const auto& key : platform::machine_subkeys (asioKey))
    {
        if (! isMakerKey (key))
            continue;
        juce::String classId, description;
        if (! platform::machine_string (asioKey + "\\" + key, "clsid", classId) || ! isClassIdText (classId) || platform::class_server_file (classId).isEmpty())
            continue;
        if (! platform::machine_string (asioKey + "\\" + key, "description", description))
            description = key;
        names.add (description);
        classIds.add (classId);
    }
}

juce::StringArray SoftAsioDeviceType::getDeviceNames (bool) const
{
    return names;
}

int SoftAsioDeviceType::getDefaultDeviceIndex (bool) const
{
    return 0;
}

int SoftAsioDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool) const
{
    return device == nullptr ? -1 : names.indexOf (device->getName());
}

juce::AudioIODevice* SoftAsioDeviceType::createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName)
{
    const auto name = outputDeviceName.isNotEmpty() ? outputDeviceName : inputDeviceName;
    const auto index = names.indexOf (name);
    return index >= 0 ? new SoftAsioDevice (name, classIds[index]) : nullptr;
}

//==============================================================================
void SoftAudioDeviceManager::createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    juce::AudioDeviceManager::createAudioDeviceTypes (types);
    types.add (new SoftAsioDeviceType());
}

//==============================================================================
namespace
{
    // Makes a type current by its name alone: a saved state that names the type and no
    // device selects it and opens nothing (JUCE's type switch would open its default device).
    void select_type_by_name (juce::AudioDeviceManager& manager, const juce::String& typeName, int ins, int outs)
    {
        juce::XmlElement typeOnly ("DEVICESETUP");
        typeOnly.setAttribute ("deviceType", typeName);
        manager.initialise (ins, outs, &typeOnly, false);
    }
}

juce::String open_software_audio_device (juce::AudioDeviceManager& manager, int inputChannels, int outputChannels,
                                         const juce::String& preferredDeviceName)
{
    const auto& types = manager.getAvailableDeviceTypes();   // made and scanned the first time
    juce::AudioIODeviceType* type = nullptr;
    for (auto* t : types)
        if (t->getTypeName() == asioTypeName)
            type = t;
    // Drivers registered (or repaired) since the last start count too.
    if (type != nullptr)
        type->scanForDevices();

    // The preferred name among every type's devices: a type with both directions first.
    juce::AudioDeviceManager::AudioDeviceSetup setup;
    auto match = [&] (juce::AudioIODeviceType& t, bool input)
    {
        for (const auto& name : t.getDeviceNames (input))
            if (name.matchesWildcard (preferredDeviceName, true))
                return name;
        return juce::String();
    };
    for (int pass = 0; pass < 2 && preferredDeviceName.isNotEmpty(); ++pass)
    {
        for (auto* t : types)
        {
            const auto in = match (*t, true), out = match (*t, false);
            if (pass == 0 ? (in.isNotEmpty() && out.isNotEmpty()) : (in.isNotEmpty() || out.isNotEmpty()))
            {
                type = t;
                setup.inputDeviceName = in;
                setup.outputDeviceName = out;
                break;
            }
        }
        if (setup.inputDeviceName.isNotEmpty() || setup.outputDeviceName.isNotEmpty())
            break;
    }

    if (type == nullptr)
        return "device_is_null";
    select_type_by_name (manager, type->getTypeName(), inputChannels, outputChannels);

    // Names still empty: the type's default device.
    auto defaultName = [&] (bool input)
    {
        const auto names = type->getDeviceNames (input);
        return names[type->getDefaultDeviceIndex (input)];
    };
    if (setup.outputDeviceName.isEmpty() && outputChannels > 0)
        setup.outputDeviceName = defaultName (false);
    if (setup.inputDeviceName.isEmpty() && inputChannels > 0)
        setup.inputDeviceName = type->hasSeparateInputsAndOutputs() ? defaultName (true) : setup.outputDeviceName;

    auto error = manager.setAudioDeviceSetup (setup, false);
    if (error.isEmpty() && manager.getCurrentAudioDevice() == nullptr)
        error = "device_is_null";
    return error;
}
