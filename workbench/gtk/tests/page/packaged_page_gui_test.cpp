// The packaged page on the real bridge and a project on disk: the elements
// other programs drive, and a web check edited between its two sources saves
// exactly what the editor shows.

#include <gtest/gtest.h>

#include <webkit2/webkit2.h>

#include "project/checks/project_checks.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_writer.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/host/workbench_host.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using gui_test::evaluateNow;
using gui_test::runUntil;

constexpr const char* kRendererCheck =
    R"({"checks":[{"name":"Rendered","kind":"web","runner":"./runner","subject":"Main view","colorScheme":"dark"}]})";

class PackagedPageGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui_test::startGtk());
    fs::copy(gui_test::packagedBundle(), folder_ / "bundle", fs::copy_options::recursive);
    // A feedback address left empty: its item is disabled.
    fs::remove(folder_ / "bundle/settings.json");
    foundation::writeFileAtomically(folder_ / "bundle/settings.json",
                                    R"({"docsURL": "https://quorbelui.dev/docs", "feedbackURL": ""})");
    fs::create_directories(project_ / ".quorbelui");
    foundation::writeFileAtomically(project_ / ".quorbelui/checks.json", kRendererCheck);
    store_ = std::make_shared<WorkbenchStore>(folder_ / "state/state.json");
    store_->addProject(project_);

    WorkbenchHost::Options options;
    options.bundle = folder_ / "bundle";
    options.executable = folder_ / "quorbelui";
    options.temporaryDirectory = folder_.path();
    host_ = WorkbenchHost::init(store_, 1160, 800, std::move(options));
    // Null-safe: the first evaluations may still see the blank document.
    waitFor("document.getElementById('connection-label')?.textContent === 'Engine connected'");
  }

  std::string valueOf(const std::string& script) {
    PageEvaluation outcome = evaluateNow(*host_->view, script);
    EXPECT_TRUE(outcome.succeeded()) << script << ": " << outcome.exception.value_or("");
    return outcome.value.json.value_or("undefined");
  }
  void waitFor(const std::string& condition) {
    ASSERT_TRUE(runUntil([&] { return valueOf(condition) == "true"; })) << condition;
  }
  static std::string literal(const std::string& text) {
    foundation::JsonWriter out;
    out.string(text);
    return out.take();
  }
  void setValue(const std::string& id, const std::string& value, const char* event) {
    valueOf("{const e=document.getElementById(" + literal(id) + ");e.value=" + literal(value) +
            ";e.dispatchEvent(new Event('" + event + "',{bubbles:true}));} 0");
  }
  // Saves the form as a driver does, then reads the checks file back.
  std::string saveAndRead() {
    valueOf("document.getElementById('checks-form').requestSubmit(); 0");
    waitFor("document.getElementById('save-status').textContent === 'No unsaved changes' && "
            "!document.getElementById('run-checks').disabled");
    return foundation::readFile(project_ / ".quorbelui/checks.json", 1 << 20);
  }
  // The compact form of a checks file, for comparing declarations.
  static std::string declarations(std::string_view bytes) {
    foundation::JsonWriter out;
    out.beginArray();
    for (const auto& check : cli::ProjectChecks::decode(bytes).checks) cli::writeJson(out, check);
    out.endArray();
    return out.take();
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-packaged-page"};
  fs::path project_ = folder_ / "project";
  std::shared_ptr<WorkbenchStore> store_;
  std::optional<WorkbenchHost> host_;
  MainLoopSource loopSource_;
};

TEST_F(PackagedPageGui, drivenElementsExistAndAddressLessLinksAreDisabled) {
  const std::string ids = "['connection-label','run-checks','cancel-run','verification-stage','save-status',"
                          "'checks-form','open-docs','open-feedback','history-list','project-path']";
  EXPECT_EQ(valueOf(ids + ".filter(id => !document.getElementById(id))"), "[]");
  EXPECT_EQ(valueOf("['overview','checks','history'].filter(v => !document.querySelector(`[data-view='${v}']`))"),
            "[]");
  EXPECT_EQ(valueOf("Array.from(document.querySelectorAll('.project-button')).map(e => e.title)"),
            "[" + literal(store_->projects().at(0).path) + "]");
  EXPECT_EQ(valueOf("document.getElementById('project-path').textContent"), literal(store_->projects().at(0).path));
  EXPECT_EQ(valueOf("document.getElementById('run-checks').disabled"), "false");
  EXPECT_EQ(valueOf("document.getElementById('open-docs').disabled"), "false");
  EXPECT_EQ(valueOf("document.getElementById('open-feedback').disabled"), "true");
  // Under 10,000 nodes.
  EXPECT_EQ(valueOf("document.getElementsByTagName('*').length < 10000"), "true");
}

TEST_F(PackagedPageGui, aWebCheckSwitchedBetweenSourcesSavesWhatTheEditorShows) {
  valueOf("document.querySelector(\"[data-view='checks']\").click(); 0");
  EXPECT_EQ(valueOf("document.getElementById('check-0-source').value"), "\"renderer\"");

  setValue("check-0-name", "Saved rendered view", "input");
  EXPECT_EQ(valueOf("document.getElementById('check-0-name').value"), "\"Saved rendered view\"");
  EXPECT_EQ(declarations(saveAndRead()),
            declarations(R"({"checks":[{"name":"Saved rendered view","kind":"web","runner":"./runner",)"
                         R"("subject":"Main view","colorScheme":"dark"}]})"));

  setValue("check-0-source", "url", "change");
  setValue("check-0-url", "http://127.0.0.1:9/Fixture", "input");
  setValue("check-0-expectText", "Controlled navigation", "input");
  EXPECT_EQ(declarations(saveAndRead()),
            declarations(R"({"checks":[{"name":"Saved rendered view","kind":"web",)"
                         R"("url":"http://127.0.0.1:9/Fixture","expectText":"Controlled navigation",)"
                         R"("colorScheme":"dark"}]})"));

  setValue("check-0-source", "renderer", "change");
  setValue("check-0-runner", "./runner", "input");
  setValue("check-0-subject", "Main view", "input");
  EXPECT_EQ(declarations(saveAndRead()),
            declarations(R"({"checks":[{"name":"Saved rendered view","kind":"web","runner":"./runner",)"
                         R"("subject":"Main view","colorScheme":"dark"}]})"));

  // A kind switch drops what the new kind forbids; the file still decodes.
  setValue("check-0-kind", "scenario", "change");
  setValue("check-0-scenario", "consumer-settings", "input");
  EXPECT_EQ(declarations(saveAndRead()),
            declarations(R"({"checks":[{"name":"Saved rendered view","kind":"scenario",)"
                         R"("scenario":"consumer-settings","colorScheme":"dark"}]})"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
