// list_scans and get_storage_overview through the official SDK client, over
// an index the fixture program wrote: a complete scan of the fixture home
// made by the scan workflow, a newer interrupted scan and a scan without a
// scans row. The SDK checks every structured result against the tool's
// declared output schema.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { unlinkSync, writeFileSync } from "node:fs";
import { connectClient, fixtureBinary, runFixture, workspace } from "../lib/support.mjs";

const compacting = "Velmora is compacting its index, try again in a minute";
const updateText =
  "Open Velmora once to update its index. It is a one-time update after an upgrade and takes a few minutes; " +
  "tools work again when it finishes.";

function failureText(result) {
  assert.equal(result.isError, true, JSON.stringify(result));
  assert.equal(result.structuredContent, undefined);
  return result.content[0].text;
}

// df's Size and Avail of the volume that holds the folder, in bytes (statvfs:
// f_blocks and f_bavail times f_frsize).
function dfOf(folder) {
  const lines = execFileSync("df", ["-B1", "--output=size,avail", folder], { encoding: "utf8" }).trim().split("\n");
  const [size, avail] = lines[lines.length - 1].trim().split(/\s+/).map(Number);
  return { size, avail };
}

const oneDecimal = (part, whole) => (whole > 0 ? Math.round((part / whole) * 1000) / 10 : 0);

test("list_scans and get_storage_overview answer from the fixture index", { skip: !fixtureBinary }, async (t) => {
  const { home, database } = workspace(t);
  const made = runFixture(home, ["scans", database, home]);
  assert.equal(made.status, 0, made.stderr);
  const facts = JSON.parse(made.stdout);
  assert.deepEqual(facts.scans.map((s) => s.scan_id), ["INTERRUPTED-SCAN", "COMPLETE-SCAN", "LEGACY-SCAN"]);
  const complete = facts.scans[1];

  const { client } = await connectClient(home, { database });
  try {
    const tools = await client.listTools();
    assert.deepEqual(tools.tools.slice(0, 2).map((tool) => tool.name), ["list_scans", "get_storage_overview"]);

    // list_scans: newest first; the default scan is the complete scan of the home folder.
    const listed = await client.callTool({ name: "list_scans", arguments: {} });
    assert.equal(listed.isError, false);
    const scans = listed.structuredContent;
    assert.equal(scans.database, database);
    assert.equal(scans.default_scan_id, "COMPLETE-SCAN");
    assert.equal(scans.total_scans, 3);
    assert.equal(scans.next_cursor, null);
    assert.deepEqual(
      scans.scans.map((s) => [s.scan_id, s.status, s.complete]),
      [["INTERRUPTED-SCAN", "incomplete", false], ["COMPLETE-SCAN", "complete", true], ["LEGACY-SCAN", "complete", true]],
    );
    assert.deepEqual(scans.scans[1].root_paths, [home]);
    assert.equal(scans.scans[1].record_count, complete.record_count);
    assert.equal(scans.scans[1].total_bytes, complete.total_bytes);
    assert.match(scans.scans[1].created_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.equal(scans.scans[2].created_at, null);
    assert.equal(scans.scan_age.scan_id, "COMPLETE-SCAN");
    assert.equal(typeof scans.summary, "string");

    const paged = await client.callTool({ name: "list_scans", arguments: { limit: 2 } });
    assert.equal(paged.structuredContent.scans.length, 2);
    const rest = await client.callTool({
      name: "list_scans",
      arguments: { limit: 2, cursor: paged.structuredContent.next_cursor },
    });
    assert.deepEqual(rest.structuredContent.scans.map((s) => s.scan_id), ["LEGACY-SCAN"]);

    // get_storage_overview of the default scan.
    const answered = await client.callTool({ name: "get_storage_overview", arguments: {} });
    const df = dfOf(home);
    assert.equal(answered.isError, false, JSON.stringify(answered));
    const overview = answered.structuredContent;
    assert.equal(overview.scan.scan_id, "COMPLETE-SCAN");
    assert.equal(overview.scan.status, undefined);
    assert.equal(overview.scan_age.scan_id, "COMPLETE-SCAN");
    assert.equal(overview.total_indexed.bytes, complete.total_bytes);

    assert.ok(facts.categories.length >= 4, JSON.stringify(facts.categories));
    assert.deepEqual(
      overview.categories.map((c) => [c.category, c.display_name, c.bytes, c.file_count, c.percent]),
      facts.categories.map((c) => [c.category, c.display_name, c.bytes, c.file_count,
        oneDecimal(c.bytes, complete.total_bytes)]),
    );
    const categorised = facts.categories.reduce((sum, c) => sum + c.bytes, 0);
    assert.equal(overview.unclassified.bytes, Math.max(complete.total_bytes - categorised, 0));

    assert.equal(overview.app_count, facts.apps.length);
    assert.deepEqual(overview.top_apps.map((a) => [a.bundle_id, a.bytes]), facts.apps.map((a) => [a.bundle_id, a.bytes]));

    const cacheTotal = facts.dev_caches.reduce((sum, c) => sum + c.bytes, 0);
    const safe = facts.dev_caches.filter((c) => c.safety === "auto").reduce((sum, c) => sum + c.bytes, 0);
    assert.equal(facts.dev_caches.length, 3);
    assert.equal(overview.dev_caches.total.bytes, cacheTotal);
    assert.deepEqual(overview.dev_caches.by_detector.map((d) => d.detector).sort(), ["gradle", "npm", "pip"]);
    assert.equal(overview.safe_to_reclaim.bytes, safe);
    assert.ok(safe > 0 && safe < cacheTotal);

    // The boot volume, as the app shows it: the home folder's volume named
    // "Computer", df's Size exactly; Avail read at nearly the same moment.
    const boot = overview.boot_volume;
    assert.equal(boot.error, undefined);
    assert.equal(boot.name, "Computer");
    assert.equal(boot.total.bytes, df.size);
    assert.ok(Math.abs(boot.available.bytes - df.avail) <= df.size / 100,
      `available ${boot.available.bytes} vs df ${df.avail}`);
    // Used space as df counts it (blocks not free): at most what is not available to users.
    assert.ok(boot.used.bytes > 0 && boot.used.bytes <= boot.total.bytes - boot.available.bytes);
    // df's Use% of the figures given: used of used and available, rounded up.
    const usedAndFree = boot.used.bytes + boot.available.bytes;
    assert.equal(boot.used_percent, Math.ceil((boot.used.bytes * 100) / usedAndFree));
    const reserve = boot.total.bytes - usedAndFree;
    assert.equal(boot.reserved ? boot.reserved.bytes : 0, reserve);

    // A named scan, complete or not; an unknown one is a failed result.
    const named = await client.callTool({ name: "get_storage_overview", arguments: { scan_id: "INTERRUPTED-SCAN" } });
    assert.equal(named.structuredContent.scan.complete, false);
    assert.equal(
      failureText(await client.callTool({ name: "get_storage_overview", arguments: { scan_id: "NOPE" } })),
      "Unknown scan_id NOPE. Call list_scans to see available scans.",
    );

    // While the desktop application compacts the index, every call is refused.
    const marker = `${database}.compacting`;
    writeFileSync(marker, `${process.pid}\n`);
    try {
      assert.equal(failureText(await client.callTool({ name: "list_scans", arguments: {} })), compacting);
      assert.equal(failureText(await client.callTool({ name: "get_storage_overview", arguments: {} })), compacting);
    } finally {
      unlinkSync(marker);
    }
    assert.equal((await client.callTool({ name: "list_scans", arguments: {} })).isError, false);
  } finally {
    await client.close();
  }
});

test("an index that needs the slow update asks for the desktop application", { skip: !fixtureBinary }, async (t) => {
  const { home, database } = workspace(t);
  const made = runFixture(home, ["slow-update", database]);
  if (made.status === 77) {
    t.skip(`the fixture could not build a large index: ${made.stderr.trim()}`);
    return;
  }
  assert.equal(made.status, 0, made.stderr);
  const { client } = await connectClient(home, { database });
  try {
    for (const name of ["list_scans", "get_storage_overview", "list_scans"]) {
      assert.equal(failureText(await client.callTool({ name, arguments: {} })), updateText);
    }
  } finally {
    await client.close();
  }
});

test("an empty index says how to get a first scan", async (t) => {
  const { home, database } = workspace(t);
  const { client } = await connectClient(home, { database });
  try {
    const listed = (await client.callTool({ name: "list_scans", arguments: {} })).structuredContent;
    assert.deepEqual(listed.scans, []);
    assert.equal(listed.default_scan_id, null);
    assert.equal(listed.message, "No scans yet. Call start_scan (for example with quick: true) or scan from the Velmora app.");
    assert.equal(
      failureText(await client.callTool({ name: "get_storage_overview", arguments: {} })),
      "No scans in the Velmora index yet. Call start_scan (for example with quick: true) or run a scan from the Velmora app.",
    );
  } finally {
    await client.close();
  }
});

// Calls a paged tool from its first page to its last and returns every row.
async function allPages(client, name, args, key) {
  const rows = [];
  let cursor = null;
  let pages = 0;
  const cut = [];
  do {
    const result = await client.callTool({ name, arguments: cursor ? { ...args, cursor } : args });
    assert.equal(result.isError, false, JSON.stringify(result));
    const page = result.structuredContent;
    assert.equal(typeof page.summary, "string");
    if (page.output_truncated) cut.push(page.truncation_note);
    rows.push(...page[key]);
    cursor = page.next_cursor;
    pages += 1;
  } while (cursor && pages < 100);
  return { rows, pages, cut };
}

async function rpcError(promise) {
  try {
    await promise;
  } catch (error) {
    return error;
  }
  assert.fail("the call succeeded");
}

test("category details, applications and developer caches page through the fixture index", { skip: !fixtureBinary }, async (t) => {
  const { home, database } = workspace(t);
  const made = runFixture(home, ["index-tools", database, home]);
  assert.equal(made.status, 0, made.stderr);
  const scanId = JSON.parse(made.stdout).scan.scan_id;

  const { client } = await connectClient(home, { database, env: { TZ: "Europe/Paris" } });
  try {
    const names = (await client.listTools()).tools.map((tool) => tool.name);
    for (const name of ["get_category_details", "get_date_range_breakdown", "list_apps", "get_app_details", "list_dev_caches"]) {
      assert.ok(names.includes(name), name);
    }
    assert.ok(names.indexOf("get_category_details") < names.indexOf("get_date_range_breakdown"));
    assert.ok(names.indexOf("list_apps") < names.indexOf("get_app_details"));
    assert.ok(names.indexOf("get_app_details") < names.indexOf("list_dev_caches"));

    // 30 Media paths: 25, then 5.
    const first = (await client.callTool({ name: "get_category_details", arguments: { category: "Media" } })).structuredContent;
    assert.equal(first.paths.length, 25);
    assert.equal(first.next_cursor, "bzoyNQ==");
    assert.equal(first.file_count, 30);
    assert.match(first.summary, /^Media: /);
    const second = (await client.callTool({
      name: "get_category_details",
      arguments: { category: "Media", cursor: first.next_cursor },
    })).structuredContent;
    assert.equal(second.paths.length, 5);
    assert.equal(second.next_cursor, null);

    const refused = await rpcError(client.callTool({ name: "get_category_details", arguments: { category: "downloads", limit: 0 } }));
    assert.equal(refused.code, -32602);
    assert.match(refused.message, /category must be one of Apps, SystemData, DevCache, Media, Documents, Other$/);

    const system = (await client.callTool({ name: "get_category_details", arguments: { category: "systemdata" } })).structuredContent;
    assert.equal(system.category, "SystemData");
    assert.deepEqual(system.system_data_buckets, []);
    const systemLater = (await client.callTool({
      name: "get_category_details",
      arguments: { category: "systemdata", cursor: "bzoyNQ==" },
    })).structuredContent;
    assert.equal(systemLater.system_data_buckets, undefined);

    // 45 rollups page 20, 20, 5.
    const apps = [];
    let cursor = null;
    const sizes = [];
    do {
      const page = (await client.callTool({ name: "list_apps", arguments: cursor ? { cursor } : {} })).structuredContent;
      assert.equal(page.total_apps, 45);
      sizes.push(page.apps.length);
      apps.push(...page.apps);
      cursor = page.next_cursor;
    } while (cursor);
    assert.deepEqual(sizes, [20, 20, 5]);
    assert.equal(new Set(apps.map((a) => a.bundle_id)).size, 45);

    const details = await client.callTool({ name: "get_app_details", arguments: { bundle_id: "org.fixture.App3" } });
    assert.equal(details.isError, false, JSON.stringify(details));
    assert.equal(details.structuredContent.display_name, "App 3");
    assert.equal(
      failureText(await client.callTool({ name: "get_app_details", arguments: { bundle_id: "ORG.fixture.App3" } })),
      `No app with app id ORG.fixture.App3 in scan ${scanId}. Call list_apps to see app ids.`,
    );

    // Developer caches: tiers in their order, whole models grouped, and a cut page loses no row.
    const caches = (await client.callTool({ name: "list_dev_caches", arguments: {} })).structuredContent;
    assert.equal(caches.cache_count, 83);
    assert.deepEqual(caches.by_tier.map((tier) => tier.safety), ["auto", "confirm", "destructive", "unknown-tier"]);
    const { rows, pages, cut } = await allPages(client, "list_dev_caches", { limit: 80 }, "caches");
    assert.ok(cut.length > 0 && pages > 2, `pages ${pages}`);
    assert.equal(rows.length, 83);
    assert.equal(new Set(rows.map((row) => row.path)).size, 83);
    const models = rows.filter((row) => row.group === "models").map((row) => row.detector);
    assert.deepEqual(models, ["HuggingFace"]);

    // Dates are written in the server's time zone.
    const range = (await client.callTool({
      name: "get_date_range_breakdown",
      arguments: { start: "2026-01-31", end: "2026-02-01T00:00:00Z" },
    })).structuredContent;
    assert.equal(range.interval.start, "2026-01-31T00:00:00+01:00");
    assert.equal(range.interval.end, "2026-02-01T01:00:00+01:00");
    assert.equal(range.histogram.granularity, "day");
    assert.match(range.summary, /^(Added|Changed) Jan 31 to Feb 1: /);
    const recent = (await client.callTool({ name: "get_date_range_breakdown", arguments: { last_days: 3650 } })).structuredContent;
    assert.ok(recent.total.file_count > 0);
    assert.equal(recent.histogram.granularity, "month");
  } finally {
    await client.close();
  }
});
