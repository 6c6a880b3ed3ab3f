// The official MCP TypeScript SDK client drives velmora-mcp over stdio.
import { test } from "node:test";
import assert from "node:assert/strict";
import { connectClient, privateHome } from "../lib/support.mjs";

test("the SDK client connects, lists, gets a prompt and pings", async (t) => {
  const home = privateHome(t);
  const { client } = await connectClient(home);
  try {
    assert.deepEqual(client.getServerVersion(), { name: "velmora", title: "Velmora", version: "0.3.0" });
    assert.match(client.getInstructions(), /^Velmora is a native Linux disk-usage analyzer/);
    assert.ok(client.getServerCapabilities().prompts);

    const prompts = await client.listPrompts();
    assert.deepEqual(
      prompts.prompts.map((p) => p.name),
      ["cleanup_report", "whats_eating_my_disk", "dev_caches_review", "unused_review", "reclaim_plan",
        "explain_growth", "investigate_folder"],
    );

    const tools = await client.listTools();
    assert.ok(Array.isArray(tools.tools));

    const prompt = await client.getPrompt({ name: "reclaim_plan", arguments: { target_gb: "25" } });
    assert.equal(prompt.messages.length, 1);
    assert.equal(prompt.messages[0].role, "user");
    assert.match(prompt.messages[0].content.text, /^Help me free about 25 GB\./);

    await assert.rejects(
      client.getPrompt({ name: "reclaim_plan", arguments: { target_gb: "10001" } }),
      /target_gb must be a whole number from 1 to 10000/,
    );

    assert.deepEqual(await client.ping(), {
      _meta: { "io.modelcontextprotocol/serverInfo": { name: "velmora", title: "Velmora", version: "0.3.0" } },
    });

    // An empty index: the overview and the disk watch, no scan summaries,
    // and no views for a client that does not show them.
    const resources = await client.listResources();
    assert.deepEqual(resources.resources.map((r) => r.uri), ["velmora://overview", "velmora://disk/watch"]);
    const templates = await client.listResourceTemplates();
    assert.deepEqual(templates.resourceTemplates.map((r) => r.uriTemplate), ["velmora://scan/{id}/summary"]);
    const overview = await client.readResource({ uri: "velmora://overview" });
    assert.equal(overview.contents[0].mimeType, "application/json");
    assert.match(JSON.parse(overview.contents[0].text).message, /^No complete scan in the Velmora index yet\./);
    await assert.rejects(client.readResource({ uri: "velmora://scan/zzz/summary" }), /Resource not found: no scan zzz/);
  } finally {
    await client.close();
  }
});

test("closing the SDK client ends the server promptly", async (t) => {
  const home = privateHome(t);
  const { client, transport } = await connectClient(home);
  const pid = transport.pid;
  assert.ok(pid > 0);
  const started = performance.now();
  await client.close();
  const elapsed = performance.now() - started;
  assert.throws(() => process.kill(pid, 0), /ESRCH/, "server still running after close");
  // The SDK waits 2 s before SIGTERM; a server that ends at end of input is faster.
  assert.ok(elapsed < 2000, `close took ${elapsed} ms`);
});
