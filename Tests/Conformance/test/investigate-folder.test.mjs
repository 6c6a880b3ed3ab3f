// investigate_folder (and list_unused) through the official SDK client, over the fixture home
// scanned by the scan workflow (its npm, gradle and pip caches found by the
// workflow's detectors) with records of exact sizes added by the fixture
// program. The SDK checks every structured result against the tool's
// declared output schema.
import { test } from "node:test";
import assert from "node:assert/strict";
import { connectClient, fixtureBinary, runFixture, workspace } from "../lib/support.mjs";

const formText = "path must be absolute (/home/me/.cache) or start with ~/";

async function investigate(client, args) {
  const result = await client.callTool({ name: "investigate_folder", arguments: args });
  assert.equal(result.isError, false, JSON.stringify(result));
  return result.structuredContent;
}

async function refusal(client, args) {
  try {
    await client.callTool({ name: "investigate_folder", arguments: args });
  } catch (error) {
    return { code: error.code, message: error.message };
  }
  assert.fail(`investigate_folder accepted ${JSON.stringify(args)}`);
}

test("investigate_folder explains folders of a scanned home", { skip: !fixtureBinary }, async (t) => {
  const { home, database } = workspace(t);
  const made = runFixture(home, ["investigate", database, home]);
  assert.equal(made.status, 0, made.stderr);
  const scanId = JSON.parse(made.stdout).scan.scan_id;

  const { client } = await connectClient(home, { database });
  try {
    const names = (await client.listTools()).tools.map((tool) => tool.name);
    assert.equal(names[names.indexOf("get_category_details") + 1], "investigate_folder");

    // A folder holding a developer cache lists it with its selector.
    const cacheHome = await investigate(client, { path: "~/.cache" });
    assert.equal(cacheHome.path, `${home}/.cache`);
    const pip = cacheHome.reclaimable.items.find((item) => item.preview_selector === "dev-cache:pip");
    assert.ok(pip, JSON.stringify(cacheHome.reclaimable));
    assert.equal(pip.source, "devCache");
    assert.equal(pip.path, `${home}/.cache/pip`);
    assert.equal(pip.safety, "auto");
    assert.equal(cacheHome.inside_reclaimable, null);

    // A folder inside a cache names the cache around it.
    const inside = await investigate(client, { path: "~/.cache/pip/wheels" });
    assert.equal(inside.inside_reclaimable.preview_selector, "dev-cache:pip");
    assert.equal(inside.inside_reclaimable.path, `${home}/.cache/pip`);
    assert.equal(inside.reclaimable.item_count, 0);

    // The form refusals, as one table.
    // The path is taken exactly: blanks around one are part of it.
    for (const path of ["Library", "./x", "~bob/x", "   ", "\n\t ", "  ~/thirds\n"]) {
      assert.deepEqual(await refusal(client, { path }), { code: -32602, message: `MCP error -32602: ${formText}` }, path);
    }
    assert.deepEqual(await refusal(client, { path: "" }), { code: -32602, message: "MCP error -32602: path is required" });

    // Outside the scan: the text names the scan's roots.
    const outside = await client.callTool({ name: "investigate_folder", arguments: { path: "/nowhere/x" } });
    assert.equal(outside.isError, true);
    assert.equal(
      outside.content[0].text,
      `/nowhere/x is not in scan ${scanId} (it covers ${home}). Pass a folder inside the scanned folders, absolute or ` +
        "~/..., or call list_scans to pick another scan.",
    );

    // Shares round halves away from zero.
    const sixteenths = await investigate(client, { path: `${home}/sixteenths/` });
    assert.equal(sixteenths.path, `${home}/sixteenths`);
    assert.deepEqual(sixteenths.children.map((c) => [c.name, c.bytes, c.percent]), [["rest", 15, 93.8], ["one", 1, 6.3]]);
    const thirds = await investigate(client, { path: "~/thirds" });
    assert.deepEqual(thirds.children.map((c) => [c.name, c.percent]), [["two", 66.7], ["one", 33.3]]);

    // 23 candidates: 20 rows, all counted.
    const tools = await investigate(client, { path: "~/tools" });
    assert.equal(tools.reclaimable.items.length, 20);
    assert.equal(tools.reclaimable.item_count, 23);
    assert.equal(tools.reclaimable.items[0].preview_selector, "dev-cache:Tool32");
    const all = Array.from({ length: 23 }, (_, i) => 1000 + i).reduce((a, b) => a + b, 0);
    assert.equal(tools.reclaimable.total.bytes, all);
    assert.equal(
      tools.reclaimable.by_tier.auto.bytes + tools.reclaimable.by_tier.confirm.bytes + tools.reclaimable.by_tier.destructive.bytes,
      all,
    );

    // The summary's first line comes from the curated facts of the path.
    const npm = await investigate(client, { path: "~/.npm" });
    assert.equal(npm.signature.owner, "npm");
    assert.equal(npm.summary.split("\n")[1], "npm's cache of downloaded packages");
    assert.equal(npm.scan_age.scan_id, scanId);
    assert.equal(npm.note,
      "Facts from the scan index. Safety tiers come from Velmora's deterministic detectors (auto, confirm, " +
      "destructive), not from a model. Nothing was deleted; the user reclaims from the Velmora app.");

    // list_unused over a scan the application never evaluated: computed for the call.
    const unused = await client.callTool({ name: "list_unused", arguments: { limit: 40 } });
    assert.equal(unused.isError, false, JSON.stringify(unused));
    assert.equal(unused.structuredContent.computed_now, true);
    assert.equal(unused.structuredContent.scan_id, scanId);
    assert.match(unused.structuredContent.message, /computed for this call and not stored\.$/);
    assert.match(unused.structuredContent.computed_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    try {
      await client.callTool({ name: "list_unused", arguments: { kind: "oldiosbackup" } });
      assert.fail("list_unused accepted a kind in the wrong letter case");
    } catch (error) {
      assert.equal(error.code, -32602);
      assert.match(error.message, /kind must be one of neverOpenedDownload, .*, prunableWorktree$/);
    }

    // Pattern characters in a name match only that folder.
    for (const [path, bytes] of [["~/a_b", 5], ["~/axb", 7], ["~/p%", 3], ["~/pq", 11]]) {
      const folder = await investigate(client, { path });
      assert.deepEqual([folder.total.bytes, folder.file_count, folder.coverage.bytes_read.bytes], [bytes, 1, bytes], path);
      assert.equal(folder.coverage_note, undefined);
    }
  } finally {
    await client.close();
  }
});
