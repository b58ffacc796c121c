/*
 * Holds the main window's fixed table of sixteen editor pages: each entry has the side tab's
 * caption, the object name of its sheet widget and the factory that builds the page's editor. The
 * order of the table is the order of the tabs. The main window adds one sheet per entry in this
 * order, and later pairs entry i with tab i, so a tab index is a position in this table.
 */
#include "app/editor_tabs.h"

#include <array>

#include "editors/basic/basic_form.h"
#include "editors/buttons/buttons_form.h"
#include "editors/channels/channels_form.h"
#include "editors/contacts/contacts_form.h"
#include "editors/dtmf/dtmf_form.h"
#include "editors/emergency/emergency_form.h"
#include "editors/general/general_form.h"
#include "editors/gps/gps_form.h"
#include "editors/groups/groups_form.h"
#include "editors/menus/menus_form.h"
#include "editors/repeaters/repeaters_form.h"
#include "editors/scan_lists/scan_lists_form.h"
#include "editors/text_messages/text_messages_form.h"
#include "editors/vfo/vfo_form.h"
#include "editors/voice_encryption/voice_encryption_form.h"
#include "editors/zones/zones_form.h"

namespace tamberlin {

namespace {

// An editor is plugged in by naming its factory: makeEditor<TBasicForm>.
constexpr std::array<EditorTab, 16> kTabs = {{
    {"Basic", "BasicTabSheet", makeEditor<TBasicForm>},
    {"General", "GeneralTabSheet", makeEditor<TGeneralForm>},
    {"Menus", "MenusTabSheet", makeEditor<TMenusForm>},
    {"Buttons", "ButtonsTabSheet", makeEditor<TButtonsForm>},
    {"Digi Text Msg", "TextMessageTabSheet", makeEditor<TTextMessageForm>},
    {"Digi Voice Encryption", "VoiceEncryptionTabSheet", makeEditor<TVoiceEncryptionForm>},
    {"Digi Emergency Systems", "EmergencySystemTabSheet", makeEditor<TEmergencySystemForm>},
    {"Digi Contacts", "DigitalContactsTabSheet", makeEditor<TDigitalContactsForm>},
    {"Digi Repeaters", "RepeatersTabSheet", makeEditor<TRepeatersForm>},
    {"Digi Rx Groups", "GroupsTabSheet", makeEditor<TGroupsForm>},
    {"Zones", "ZonesTabSheet", makeEditor<TZonesForm>},
    {"Scan Lists", "ScanListsTabSheet", makeEditor<TScanListsForm>},
    {"Channels", "ChannelsTabSheet", makeEditor<TChannelsForm>},
    {"DTMF", "DTMFTabSheet", makeEditor<TDTMFForm>},
    {"GPS", "GPSTabSheet", makeEditor<TGPSForm>},
    {"VFO", "VFOTabSheet", makeEditor<TVFOForm>},
}};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run. An
// entry whose factory is null gets a note in its sheet instead of an editor.
std::span<const EditorTab> editorTabs() { return kTabs; }

}  // namespace tamberlin
