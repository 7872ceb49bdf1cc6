#include "server/tools/web_tools.hpp"

#include <array>

#include "server/tools/argument_kinds.hpp"

namespace quorbelui::cli {
namespace {

const std::vector<MCPArgumentRow> kWebArguments{
    {"profile", "string", "Isolated named browser identity, default 'default'. One owner at a time; cookies persist."},
    {"url", "string", "http, https or local file URL; credentials in URLs are refused."},
    {"node", "string", "Node ID returned by web_render."},
    {"action", "string", "click, type, credential, key or submit."},
    {"text", "string", "Nonsecret text. Password inputs require credential references."},
    {"credential", "string", "Credential name or op:// reference; never the resolved secret."},
    {"key", "string", "Key for key action, e.g. Enter or Tab."},
    {"modifiers", "string", "Comma-separated key modifiers."},
    {"expect_text", "string", "Expected visible text; absence yields a FAIL finding."},
    {"files", "string", "Comma- or newline-separated absolute local file paths to upload into a file input."},
    {"output_dir", "string", "Optional absolute directory path for downloaded files."},
    {"output_path", "string", "Optional absolute PNG destination path for web_capture."},
    {"baseline_path", "string", "Optional absolute baseline PNG path for perceptual pixel comparison."},
    {"expression", "string",
     "JavaScript expression to evaluate on the page or target node (`el`); promises are awaited and resolved secrets "
     "are redacted."},
    {"cdp_url", "string", "Loopback ws:// or http:// DevTools endpoint to attach to an existing browser or webview."},
    {"expect_url", "string", "URL substring to await during an interactive headed web_handoff."},
    {"timeout", "number", "Operation deadline in seconds."},
    {"keep_headed", "boolean",
     "Keep the visible headed browser window open after web_handoff instead of resuming headlessly."},
};

constexpr std::array<MCPToolText, 11> kWebTools{{
    {20, "web_list", "List this connection's owned headless browser sessions."},
    {21, "web_open",
     "Open a real website in an invisible isolated browser; reuse this connection's named identity when already open."},
    {22, "web_render", "Read the rendered DOM and layout as a compact semantic tree."},
    {23, "web_verify",
     "Judge semantic layout and optional expected visible text. PASS means no confirmed semantic-layout errors; "
     "web-paint-unverified findings identify paint or occlusion that remains unverified. Failing UI is a successful "
     "answered call."},
    {24, "web_act",
     "Send trusted input and return the observed quorbel and delta. PASS does not certify paint: inspect "
     "web-paint-unverified warnings. Credential values stay inside the driver."},
    {25, "web_upload",
     "Upload local files into an <input type='file'> (or container) via CDP DOM.setFileInputFiles and verify the "
     "observed outcome."},
    {26, "web_download",
     "Trigger a browser download via node click or url navigation, wait for completion, verify SHA-256, and return the "
     "saved file path."},
    {27, "web_eval",
     "Evaluate arbitrary JavaScript or async DOM scraping on the page (or `el` when node is given) with automatic "
     "secret redaction."},
    {28, "web_capture",
     "Capture viewport or node-clipped PNG screenshot, inspect <canvas> blankness/dimensions, and optionally diff "
     "against baseline_path."},
    {29, "web_handoff",
     "Perform an interactive visible browser handoff on the same persistent profile (awaiting expect_text or "
     "expect_url before resuming headlessly) or attach to an external loopback cdp_url webview."},
    {30, "web_close", "Close this connection's named session and release its profile lock."},
}};

std::vector<std::string> requiredWebArguments(std::string_view name) {
  if (name == "web_open") return {"url"};
  if (name == "web_act") return {"action"};
  if (name == "web_upload") return {"node", "files"};
  if (name == "web_eval") return {"expression"};
  return {};
}

std::vector<MCPCatalogueEntry> webTools() {
  std::vector<MCPCatalogueEntry> tools;
  for (const MCPToolText& text : kWebTools) {
    const auto& rows = text.name == "web_list" ? std::vector<MCPArgumentRow>{} : kWebArguments;
    tools.push_back({text.number, MCPTool(std::string(text.name), std::string(text.description),
                                          schemaOf(rows, requiredWebArguments(text.name)))});
  }
  return tools;
}

std::optional<std::string> webMethod(std::string_view toolName) { return sameNameMethod(kWebTools, toolName); }

}  // namespace

const MCPToolGroup& webToolGroup() {
  static const MCPToolGroup group{webTools, webMethod};
  return group;
}

WebRequest webRequestFromArguments(const MCPArguments& arguments) {
  WebRequest request;
  request.profile = stringArgument(arguments, "profile").value_or("default");
  request.url = stringArgument(arguments, "url");
  request.node = stringArgument(arguments, "node");
  request.action = stringArgument(arguments, "action");
  request.text = stringArgument(arguments, "text");
  request.credential = stringArgument(arguments, "credential");
  request.key = stringArgument(arguments, "key");
  request.modifiers = stringArgument(arguments, "modifiers");
  request.expectText = stringArgument(arguments, "expect_text");
  request.files = stringArgument(arguments, "files");
  request.outputDir = stringArgument(arguments, "output_dir");
  request.outputPath = stringArgument(arguments, "output_path");
  request.baselinePath = stringArgument(arguments, "baseline_path");
  request.expression = stringArgument(arguments, "expression");
  request.cdpURL = stringArgument(arguments, "cdp_url");
  request.expectURL = stringArgument(arguments, "expect_url");
  request.timeout = numberArgument(arguments, "timeout");
  request.keepHeaded = boolArgument(arguments, "keep_headed");
  return request;
}

}  // namespace quorbelui::cli
