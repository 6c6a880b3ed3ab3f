// The MCP Inspector's command-line client in its three protocol eras.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { privateHome, serverBinary } from "../lib/support.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const recorder = join(here, "..", "lib", "recorder.mjs");
const require = createRequire(import.meta.url);
const inspectorRoot = dirname(require.resolve("@modelcontextprotocol/inspector/package.json"));
const launcher = join(inspectorRoot, "clients", "launcher", "build", "index.js");

// The Inspector declares Node.js 22.19 or later but works on Node.js 20;
// anything older cannot run it.
const nodeMajor = Number(process.versions.node.split(".")[0]);
const skipReason =
  nodeMajor < 20
    ? `the MCP Inspector needs Node.js 20 or later; this is Node.js ${process.versions.node}`
    : !existsSync(launcher)
      ? "the MCP Inspector is not installed (run npm ci in Tests/Conformance)"
      : false;

let runs = 0;
function inspect(home, era, method, extra = []) {
  const record = join(home, `sent-${++runs}-${era}-${method.replace("/", "-")}.jsonl`);
  const run = spawnSync(
    process.execPath,
    [launcher, "--cli", "--protocol-era", era, "--format", "json", "--method", method, ...extra,
      "--", process.execPath, recorder, record, serverBinary, "--no-bridge"],
    { env: { PATH: process.env.PATH, HOME: home }, encoding: "utf8", timeout: 60000 },
  );
  const lines = (file) =>
    existsSync(file) ? readFileSync(file, "utf8").split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l)) : [];
  return { run, sent: lines(record), replies: lines(`${record}.replies`) };
}

for (const era of ["legacy", "auto", "modern"]) {
  test(`the Inspector CLI lists prompts and tools in the ${era} era`, { skip: skipReason }, (t) => {
    const home = privateHome(t);

    const prompts = inspect(home, era, "prompts/list");
    assert.equal(prompts.run.status, 0, prompts.run.stderr);
    const names = JSON.parse(prompts.run.stdout).result.prompts.map((p) => p.name);
    assert.equal(names.length, 7);
    assert.ok(names.includes("explain_growth"));

    const tools = inspect(home, era, "tools/list");
    assert.equal(tools.run.status, 0, tools.run.stderr);
    assert.ok(Array.isArray(JSON.parse(tools.run.stdout).result.tools));

    const methods = prompts.sent.map((m) => m.method);
    if (era === "legacy") {
      assert.equal(methods[0], "initialize");
      assert.ok(!methods.includes("server/discover"));
    }
    if (era === "modern") {
      assert.equal(methods[0], "server/discover");
      assert.ok(!methods.includes("initialize"));
      const listed = prompts.sent.find((m) => m.method === "prompts/list");
      assert.equal(listed.params._meta["io.modelcontextprotocol/protocolVersion"], "2026-07-28");
    }
  });
}

test("the Inspector CLI gets a prompt with arguments", { skip: skipReason }, (t) => {
  const home = privateHome(t);
  const { run } = inspect(home, "auto", "prompts/get", ["--prompt-name", "investigate_folder", "--prompt-args",
    "path=~/Library/Developer"]);
  assert.equal(run.status, 0, run.stderr);
  const text = JSON.parse(run.stdout).result.messages[0].content.text;
  assert.match(text, /^Explain why the folder "~\/Library\/Developer" on my computer is this size\./);
});

test("the Inspector CLI finds an app view for six tools and reads it", { skip: skipReason }, (t) => {
  const home = privateHome(t);

  const probe = inspect(home, "auto", "tools/list", ["--advertise-apps", "--app-info"]);
  assert.equal(probe.run.status, 0, probe.run.stderr);
  const infos = probe.run.stdout.split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l));
  assert.equal(infos.length, 17);
  const withApp = infos.filter((i) => i.hasApp);
  assert.deepEqual(withApp.map((i) => i.toolName),
    ["get_storage_overview", "investigate_folder", "growth_timeline", "list_dev_caches", "list_unused",
      "preview_reclaim"]);
  for (const info of withApp) {
    assert.equal(info.resourceError, undefined, JSON.stringify(info));
    assert.equal(info.resourceMimeType, "text/html;profile=mcp-app");
    assert.equal(info.prefersBorder, false);
  }
  // The client claimed the extension (at initialize or in each request's _meta).
  assert.ok(JSON.stringify(probe.sent).includes('"io.modelcontextprotocol/ui"'));

  const page = inspect(home, "auto", "resources/read", ["--uri", "ui://velmora/reclaim-plan"]);
  assert.equal(page.run.status, 0, page.run.stderr);
  const html = JSON.parse(page.run.stdout).result.contents[0].text;
  assert.ok(html.startsWith("<!DOCTYPE html>"), html.slice(0, 40));
  assert.match(html, /<title>Velmora: Reclaim plan preview<\/title>/);
  assert.ok(!html.includes("__VERSION__"));

  // The Inspector prints the refusal's message; the server sent -32002 with the URI.
  const wrongCase = inspect(home, "auto", "resources/read", ["--uri", "ui://velmora/Storage-Overview"]);
  assert.match(wrongCase.run.stdout + wrongCase.run.stderr, /Resource not found/);
  const read = wrongCase.sent.find((m) => m.method === "resources/read");
  assert.deepEqual(wrongCase.replies.find((m) => m.id === read.id).error,
    { code: -32002, message: "Resource not found", data: { uri: "ui://velmora/Storage-Overview" } });
});
