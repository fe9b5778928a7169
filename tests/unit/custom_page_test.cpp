// The custom preset page on the real main page and the simulated device: choosing presets,
// the device's own save, the two on/off pairs, enabling by model, and the page's handling of
// what a download brings (through a scripted list source; the real HTTPS download is tested
// in tests/net).
// A model of class 1 connects as a KT4X: its sound endpoints in the shared sound server must not
// be taken for the KT4's, which other tests watch come and go.
#include <gtest/gtest.h>
#include "support/custom_page_test_support.h"
#include "core/process_globals.h"
#include "support/generated_skin.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace
{
    const juce::String cn = juce::String::fromUTF8 ("_在线");

    // Bytes the presets of the stored list hold: a microphone-only one and a complete one.
    EffectRecord micOnlyRecord()
    {
        return record_with (17, [] (const EffectParameter& p)
                            { return p.maximum; });
    }
    EffectRecord completeRecord()
    {
        return record_with (67, [] (const EffectParameter& p)
                            { return (p.minimum + p.maximum) / 2; });
    }

    // A list source that answers with the documents a test gives it, in order, and can hold
    // a fetch until the test releases it (or the page cancels it).
    class ScriptedSource : public PresetListSource
    {
    public:
        struct State
        {
            std::mutex lock;
            std::condition_variable changed;
            std::deque<std::optional<std::string>> answers;   // nullopt: no document
            bool hold = false, cancelled = false, fetching = false;
            juce::StringArray paths;
        };

        explicit ScriptedSource (std::shared_ptr<State> s) : state (std::move (s)) {}

        std::unique_ptr<juce::XmlElement> fetchList (const juce::String& path) override
        {
            std::unique_lock<std::mutex> l (state->lock);
            state->paths.add (path);
            state->fetching = true;
            state->changed.notify_all();
            state->changed.wait (l, [this]
                                 { return ! state->hold || state->cancelled; });
            state->fetching = false;
            std::optional<std::string> answer;
            if (! state->answers.empty())
            {
                answer = state->answers.front();
                state->answers.pop_front();
            }
            if (state->cancelled || ! answer)
                return nullptr;
            return parse_xml_document (answer->data(), answer->size());
        }

        void cancel() override
        {
            std::lock_guard<std::mutex> l (state->lock);
            state->cancelled = true;
            state->changed.notify_all();
        }

    private:
        std::shared_ptr<State> state;
    };
}

class CustomPage : public CustomPageTest
{
protected:
    void SetUp() override
    {
        CustomPageTest::SetUp();
        storeLocalList (false, { "Voice" + cn, "Hall" + cn }, { micOnlyRecord(), completeRecord() });
        buildPage();
    }

    // A second page of its own over the same device page, downloading from a script.
    std::unique_ptr<tarvo_zdy_set> scriptedPage()
    {
        auto p = std::make_unique<tarvo_zdy_set> (std::make_unique<ScriptedSource> (script));
        p->setBounds (0, 0, left_panel::pageWidth, left_panel::pageHeight);
        page->addAndMakeVisible (p.get());
        return p;
    }

    void answer (std::optional<std::string> document)
    {
        std::lock_guard<std::mutex> l (script->lock);
        script->answers.push_back (std::move (document));
    }
    void hold (bool held)
    {
        std::lock_guard<std::mutex> l (script->lock);
        script->hold = held;
        script->changed.notify_all();
    }
    bool fetching()
    {
        std::lock_guard<std::mutex> l (script->lock);
        return script->fetching;
    }

    std::shared_ptr<ScriptedSource::State> script = std::make_shared<ScriptedSource::State>();
};

TEST_F (CustomPage, ChoosingAPresetSendsItsMicPartOrTheWholeRecord)
{
    connect ("KT4X");
    showCustomPage();
    auto& combo = *customPage().effectCombo;
    ASSERT_EQ (combo.getNumItems(), 2);
    EXPECT_EQ (combo.getItemText (0), "Voice" + cn);
    EXPECT_EQ (combo.getItemText (1), "Hall" + cn);
    EXPECT_EQ (combo.getSelectedId(), 1);
    EXPECT_TRUE (deviceCalls().isEmpty()) << "offering the list sends nothing";
    const int blockSends = sends();

    const auto mic = micOnlyRecord(), full = completeRecord();
    combo.setSelectedId (2, juce::sendNotificationSync);
    combo.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (deviceCalls(), juce::StringArray ("SendUIParaF10Setting " + hex_of (full.data(), 98),
                                                 "SendUIParaF10MIC " + hex_of (mic.data(), 26)));
    // The last preset sent is remembered: the microphone part over what was there.
    EXPECT_EQ (hex_of (customPage().lastAppliedRecord.data(), 26), hex_of (mic.data(), 26));
    EXPECT_EQ (hex_of (customPage().lastAppliedRecord.data() + 26, 72), hex_of (full.data() + 26, 72));
    EXPECT_EQ (sends(), blockSends) << "a preset is not a parameter block";
}

TEST_F (CustomPage, SaveButtonHasTheDeviceStoreItsSettings)
{
    connect ("KT4X");
    showCustomPage();
    click (*customPage().saveSelfButton);
    EXPECT_EQ (deviceCalls(), juce::StringArray ("SetEnv 0 0"));
}

TEST_F (CustomPage, OnOffPairsEditBytes20And10)
{
    connect ("KT4X", device_block_with ({ { 20, 1 }, { 10, 1 } }));
    showCustomPage();
    auto& p = customPage();
    EXPECT_TRUE (p.switch1OnButton->getToggleState());
    EXPECT_FALSE (p.switch1OffButton->getToggleState());
    EXPECT_TRUE (p.switch2OnButton->getToggleState());
    const int before = sends();

    // Already on: the button stays on and nothing is sent.
    click (*p.switch1OnButton);
    EXPECT_TRUE (p.switch1OnButton->getToggleState());
    EXPECT_EQ (sends(), before);

    click (*p.switch1OffButton);
    EXPECT_EQ (sends(), before + 1);
    EXPECT_EQ (sim->sentBlock (-1)[20], 0);
    EXPECT_EQ (deviceBlock()[20], 0);
    EXPECT_TRUE (p.switch1OffButton->getToggleState());
    EXPECT_FALSE (p.switch1OnButton->getToggleState());

    click (*p.switch2OffButton);
    EXPECT_EQ (sends(), before + 2);
    EXPECT_EQ (sim->sentBlock (-1)[10], 0);
    EXPECT_TRUE (p.switch2OffButton->getToggleState());
    EXPECT_FALSE (p.switch2OnButton->getToggleState());
    click (*p.switch2OnButton);
    EXPECT_EQ (sim->sentBlock (-1)[10], 1);
    EXPECT_EQ (sim->sentBlock (-1)[20], 0);

    // From the device: byte 10 = 2 leaves pair 2 as it is, byte 20 = 2 shows pair 1 on.
    sim->setParameter (10, 2);
    sim->setParameter (20, 2);
    settle();
    EXPECT_TRUE (p.switch2OnButton->getToggleState());
    EXPECT_FALSE (p.switch2OffButton->getToggleState());
    EXPECT_TRUE (p.switch1OnButton->getToggleState());
    EXPECT_FALSE (p.switch1OffButton->getToggleState());
    sim->setParameter (10, 0);
    settle();
    EXPECT_TRUE (p.switch2OffButton->getToggleState());
    EXPECT_EQ (sends(), before + 3) << "a refresh never sends";
}

TEST_F (CustomPage, ModelClassDecidesWhetherPresetsCanBeUsed)
{
    auto presetControls = [this]
    {
        auto& p = customPage();
        return juce::Array<bool> { p.refreshButton->isEnabled(), p.saveSelfButton->isEnabled(), p.effectCombo->isEnabled() };
    };
    connect ("ZR7");
    showCustomPage();
    EXPECT_EQ (presetControls(), juce::Array<bool> (false, false, false));
    EXPECT_TRUE (customPage().switch1OnButton->isEnabled()) << "the pairs are not preset controls";

    connect ("KT4X");
    EXPECT_EQ (presetControls(), juce::Array<bool> (true, true, true));
    connect ("ZR5");
    EXPECT_EQ (presetControls(), juce::Array<bool> (false, false, false));
}

//==============================================================================
TEST_F (CustomPage, ADownloadOfThreePresetsReplacesTheListAndSendsNothing)
{
    connect ("KT4X");
    auto p = scriptedPage();
    answer (preset_list_document (3, "Room"));
    hold (true);
    click (*p->refreshButton);
    EXPECT_FALSE (p->refreshButton->isEnabled()) << "no second download while one runs";
    EXPECT_TRUE (p->isDownloading);
    hold (false);
    ASSERT_TRUE (waitForDownloadEnd (*p));

    EXPECT_EQ (script->paths, juce::StringArray ("/TarvoUploadFile/H4Max/list_kt4.xml"));
    ASSERT_EQ (p->effectCombo->getNumItems(), 3);
    EXPECT_EQ (p->effectCombo->getItemText (2), "Room 2" + cn);
    EXPECT_EQ (p->effectCombo->getSelectedId(), 1);
    EXPECT_TRUE (p->refreshButton->isEnabled());
    EXPECT_TRUE (deviceCalls().isEmpty());

    // Stored for the next start, in this language's file.
    EffectList stored (2048), scratch (2048);
    EXPECT_EQ (load_local_effect_list (local_effect_list_file (false), stored, scratch, cn), 3);
    EXPECT_FALSE (local_effect_list_file (true).exists());
}

TEST_F (CustomPage, DownloadsThatBringNoPresetChangeNothing)
{
    connect ("KT4X");
    auto p = scriptedPage();
    const auto file = local_effect_list_file (false);
    juce::MemoryBlock before;
    file.loadFileAsData (before);

    struct Case
    {
        const char* what;
        std::string document;
    };
    const Case cases[] = {
        { "only invalid presets", "<effect_h4max_list><category description=\"x\"><item mic:fxVol=\"999\"/></category></effect_h4max_list>" },
        { "another root", "<other><category description=\"x\"/></other>" },
        { "a root without presets", "<effect_h4max_list/>" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        answer (c.document);
        click (*p->refreshButton);
        ASSERT_TRUE (waitForDownloadEnd (*p));
        ASSERT_EQ (p->effectCombo->getNumItems(), 2);
        EXPECT_EQ (p->onlineList.size(), 2);
        juce::MemoryBlock after;
        file.loadFileAsData (after);
        EXPECT_TRUE (after == before);
    }
    // The old items still send their presets.
    p->effectCombo->setSelectedId (2, juce::sendNotificationSync);
    const auto full = completeRecord();
    EXPECT_EQ (deviceCalls(), juce::StringArray ("SendUIParaF10Setting " + hex_of (full.data(), 98)));
}

TEST_F (CustomPage, AFailedDownloadShowsOneWarningAndEnablesRefreshAgain)
{
    connect ("KT4X");
    for (int english : { 0, 1 })
    {
        english_ui = english;
        auto p = scriptedPage();
        AlertWatcher watcher ("OK");
        answer (std::nullopt);
        click (*p->refreshButton);
        ASSERT_TRUE (waitForDownloadEnd (*p));
        ASSERT_EQ (watcher.seen.size(), 1);
        EXPECT_EQ (watcher.seen[0].title, english ? "Tip" : juce::String::fromUTF8 ("提示"));
        EXPECT_EQ (watcher.seen[0].message, english ? "Failed to retrieve online sound effects list!"
                                                    : juce::String::fromUTF8 ("获取网络音效列表失败!"));
        EXPECT_TRUE (p->refreshButton->isEnabled());
        EXPECT_EQ (script->paths[script->paths.size() - 1],
                   english ? "/TarvoUploadFile/H4Max/list_kt4_en.xml" : "/TarvoUploadFile/H4Max/list_kt4.xml");
    }
}

TEST_F (CustomPage, EnglishDownloadsAreNamedAndStoredAsEnglish)
{
    english_ui = 1;
    connect ("KT4X");
    auto p = scriptedPage();
    EXPECT_EQ (p->effectCombo->getNumItems(), 0) << "the Chinese list is not offered in English";
    answer (preset_list_document (2, "Studio", true));
    click (*p->refreshButton);
    ASSERT_TRUE (waitForDownloadEnd (*p));
    ASSERT_EQ (p->effectCombo->getNumItems(), 2);
    EXPECT_EQ (p->effectCombo->getItemText (0), "Studio 0_ONLINE");
    EffectList stored (2048), scratch (2048);
    EXPECT_EQ (load_local_effect_list (local_effect_list_file (true), stored, scratch, "_ONLINE"), 2);

    // A fresh page in English offers what was stored.
    auto again = scriptedPage();
    EXPECT_EQ (again->effectCombo->getNumItems(), 2);
}

TEST_F (CustomPage, AClickWhileDownloadingOnlyShowsANotice)
{
    connect ("KT4X");
    auto p = scriptedPage();
    hold (true);
    answer (preset_list_document (1));
    click (*p->refreshButton);
    ASSERT_TRUE (run_until ([this]
                            { return fetching(); }));

    // The main page may enable the button during a download; a click then only tells.
    p->setControlsEnabled (true);
    {
        AlertWatcher watcher ("OK");
        click (*p->refreshButton);
        ASSERT_EQ (watcher.seen.size(), 1);
        EXPECT_EQ (watcher.seen[0].message, juce::String::fromUTF8 ("正在下载音效,^_^ "));
        EXPECT_EQ (watcher.seen[0].title, juce::String::fromUTF8 ("提示"));
    }
    EXPECT_EQ (script->paths.size(), 1);
    hold (false);
    ASSERT_TRUE (waitForDownloadEnd (*p));
    EXPECT_EQ (p->effectCombo->getNumItems(), 1);
}

TEST_F (CustomPage, ControlsTurnedOffDuringADownloadStayOff)
{
    connect ("KT4X");
    auto p = scriptedPage();
    hold (true);
    answer (preset_list_document (4));
    click (*p->refreshButton);
    ASSERT_TRUE (run_until ([this]
                            { return fetching(); }));

    p->setControlsEnabled (false);   // a wireless model connected meanwhile
    hold (false);
    ASSERT_TRUE (waitForDownloadEnd (*p));
    EXPECT_EQ (p->effectCombo->getNumItems(), 4) << "the list was rebuilt";
    EXPECT_FALSE (p->effectCombo->isEnabled());
    EXPECT_FALSE (p->refreshButton->isEnabled());
    EXPECT_FALSE (p->saveSelfButton->isEnabled());

    p->setControlsEnabled (true);
    EXPECT_TRUE (p->effectCombo->isEnabled());
    EXPECT_TRUE (p->refreshButton->isEnabled());
}

TEST_F (CustomPage, DestroyingThePageEndsABlockedDownload)
{
    connect ("KT4X");
    auto p = scriptedPage();
    hold (true);
    click (*p->refreshButton);
    ASSERT_TRUE (run_until ([this]
                            { return fetching(); }));

    const auto start = juce::Time::getMillisecondCounter();
    p.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u);
    std::lock_guard<std::mutex> l (script->lock);
    EXPECT_TRUE (script->cancelled);
}

//==============================================================================
// Every picture the page names, at the size of its control, in both languages; the page
// draws its background and its controls' faces from them.
TEST (CustomPageSkin, CoversEveryPictureThePageNames)
{
    std::vector<SkinPicture> pictures = { { "PANEL\\zdy.jpg", 822, 238, true } };
    for (int i = 1; i <= 4; ++i)
        pictures.push_back ({ "efflist\\" + juce::String (i) + ".jpg", 230, 30, false });
    const std::vector<juce::String> toggles = { "refresh\\", "saveSelf\\", "on\\", "off\\" };
    for (auto& folder : toggles)
        add_toggle_pictures (pictures, folder, folder.startsWith ("o") ? 44 : 102, folder.startsWith ("o") ? 28 : 30, true);
    expect_in_generated_skin (pictures);
    expect_distinct_toggle_faces (toggles);
}
