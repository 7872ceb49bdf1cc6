// Drives `quorbelui mcp` through the MCP SDK's own client over standard
// input and output, and prints what it saw as one JSON object.
//
//   node client.mjs <quorbelui> <page URL> [<pid of a running app> <pid of none>]

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [program, pageURL, appPID, deadPID] = process.argv.slice(2);

function textOf(result) {
  return result.content.map((part) => part.text).join("");
}

const transport = new StdioClientTransport({
  command: program,
  args: ["mcp"],
  env: { ...process.env },
  stderr: "inherit",
});
let protocol = null;
transport.setProtocolVersion = (version) => {
  protocol = version;
};

const client = new Client({ name: "quorbelui-test-client", version: "1.0.0" });
await client.connect(transport);
const seen = { server: client.getServerVersion(), protocol };

const listed = await client.listTools();
seen.tools = listed.tools.map((tool) => tool.name);

const verified = await client.callTool({ name: "verify", arguments: { scenario: "demo-truncating-label" } });
seen.verify = { isError: verified.isError ?? false, status: JSON.parse(textOf(verified)).status };

const opened = await client.callTool({ name: "web_open", arguments: { url: pageURL } });
seen.webOpen = { isError: opened.isError ?? false, text: textOf(opened) };
const page = await client.callTool({ name: "web_verify", arguments: { expect_text: "Sign in" } });
seen.webVerify = { isError: page.isError ?? false, status: JSON.parse(textOf(page)).status };
const closed = await client.callTool({ name: "web_close", arguments: {} });
seen.webClose = { isError: closed.isError ?? false, text: textOf(closed) };

if (appPID) {
  const call = async (name, args) => {
    const result = await client.callTool({ name, arguments: args });
    return { isError: result.isError ?? false, text: textOf(result) };
  };
  seen.liveVerify = await call("live_verify", { pid: Number(appPID), expect_text: "Hello" });
  seen.liveVerifyText = await call("live_verify", { pid: "12" });
  seen.liveActDead = await call("live_act", { pid: Number(deadPID), path: "root", action: "press" });
}

await client.close();
process.stdout.write(JSON.stringify(seen) + "\n");
