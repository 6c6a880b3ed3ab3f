// The app views in a real browser: Debian's chromium-headless-shell, driven
// by puppeteer-core. A host page frames each view as real hosts do (a
// sandbox="allow-scripts" iframe, so an opaque origin), answers
// "ui/initialize" and pushes tool results: the ones the official SDK client
// recorded from velmora-mcp over a fixture index, failed ones included, and
// payloads shaped to reach the renderers' edge cases.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { connectClient, fixtureBinary, runFixture, workspace } from "../lib/support.mjs";

const chromium = process.env.VELMORA_CHROMIUM || "/usr/bin/chromium-headless-shell";

let puppeteer = null;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  puppeteer = null;
}

const skipReason = !fixtureBinary
  ? "VELMORA_MCP_FIXTURE must name the fixture program"
  : !existsSync(chromium)
    ? `Debian's chromium-headless-shell is not installed (${chromium} is missing; scripts/packages.txt lists it)`
    : !puppeteer
      ? "puppeteer-core is not installed (run npm ci in Tests/Conformance)"
      : false;

const VIEWS = ["storage-overview", "investigate-folder", "cleanup-list", "growth-timeline", "reclaim-plan"];
// A file name that would run script if a view ever parsed a name as markup.
const HOSTILE = "<img src=x onerror=window.pwned=1;parent.pwned=1>";
// Names that would show something other than themselves, each with its
// visible form, as every Velmora program shows it: the one table the C++
// visible form and the application's tests read too. A name that is not
// UTF-8 (a list of texts and byte values there) comes from the tools as its
// path's file URL.
const TABLE = JSON.parse(readFileSync(new URL("../../Support/planted-names.json", import.meta.url), "utf8"));
const percentBytes = (pieces) => {
  let out = "";
  for (const piece of pieces) {
    const bytes = typeof piece === "number" ? [piece] : [...new TextEncoder().encode(piece)];
    for (const b of bytes) out += b < 0x21 || b >= 0x7f || b === 0x25 ? "%" + b.toString(16).toUpperCase().padStart(2, "0") : String.fromCharCode(b);
  }
  return out;
};
const plantedPath = (folder, name) => (typeof name === "string" ? `${folder}/${name}` : `file://${folder}/${percentBytes(name)}`);
// The names in groups of eight, the rows a view shows.
const inEights = (names) => Array.from({ length: Math.ceil(names.length / 8) }, (_, i) => names.slice(8 * i, 8 * i + 8));
const NAME_GROUPS = [...inEights(TABLE.planted.names), ...inEights(TABLE.lookalikes.names)];
// What the runtime is given for each case, and what it must show: a name
// that is not UTF-8 as the file URL of "/" and the name.
const FORM_CASES = Object.values(TABLE)
  .filter((group) => group && Array.isArray(group.names))
  .flatMap((group) => group.names)
  .map(({ name, shown }) => {
    if (typeof name === "string") return { given: name, shown };
    const lead = typeof name[0] === "string" && name[0].startsWith("/") ? "" : "/";
    return { given: `file://${lead}${percentBytes(name)}`, shown: lead + shown };
  });

// The host page: the five view pages inlined as a script literal ("</"
// escaped, as a host must), one framed view per name, every message a view
// posts logged per name, and "ui/initialize" answered with a light theme.
function hostPage(pages) {
  const literal = JSON.stringify(pages).replace(/<\//g, "<\\/");
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>test host</title></head><body><script>
"use strict";
const PAGES = ${literal};
const frames = {};
const log = {};
const waiting = {};
window.pwned = undefined;
window.addEventListener("message", (event) => {
  const name = Object.keys(frames).find((n) => frames[n].contentWindow === event.source);
  if (!name) return;
  const m = event.data;
  (log[name] = log[name] || []).push(m);
  if (m && m.method === "ui/initialize" && m.id !== undefined) {
    event.source.postMessage({ jsonrpc: "2.0", id: m.id, result: {
      protocolVersion: "2026-01-26", hostInfo: { name: "velmora-test-host", version: "1.0.0" },
      hostCapabilities: {}, hostContext: { theme: "light", styles: { variables: { "--color-text-primary": "#111111" } } } } }, "*");
  }
  if (m && m.method === "ui/notifications/initialized" && waiting[name]) waiting[name]();
});
// One view at a time, at the top of the page: a frame out of sight gets no
// animation frames, so it would never measure its size.
window.frameView = (name, view) => new Promise((resolve) => {
  for (const earlier of Object.values(frames)) earlier.remove();
  waiting[name] = resolve;
  const frame = document.createElement("iframe");
  frame.setAttribute("sandbox", "allow-scripts");
  frame.name = name;
  frame.style.width = "640px";
  frame.style.height = "480px";
  frame.srcdoc = PAGES[view];
  frames[name] = frame;
  document.body.appendChild(frame);
});
window.frameWidth = (name, width) => { frames[name].style.width = width; };
window.hostPost = (name, message) => frames[name].contentWindow.postMessage(message, "*");
window.push = (name, result) => window.hostPost(name, { jsonrpc: "2.0", method: "ui/notifications/tool-result", params: result });
window.logOf = (name) => log[name] || [];
</script></body></html>`;
}

async function record(home, database) {
  const { client } = await connectClient(home, { database });
  try {
    const call = (name, args = {}) => client.callTool({ name, arguments: args });
    const results = {
      overview: await call("get_storage_overview"),
      investigate: await call("investigate_folder", { path: "~" }),
      caches: await call("list_dev_caches"),
      unused: await call("list_unused"),
      timeline: await call("growth_timeline", { days: 30 }),
      plan: await call("preview_reclaim", { selectors: ["all-dev-caches"] }),
      failed: await call("investigate_folder", { path: "/nowhere/at/all" }),
    };
    const pages = {};
    for (const id of VIEWS) {
      const read = await client.readResource({ uri: `ui://velmora/${id}` });
      pages[id] = read.contents[0].text;
    }
    return { results, pages };
  } finally {
    await client.close();
  }
}

test("the views draw recorded tool results and the renderers' edge cases in headless Chromium", { skip: skipReason, timeout: 120000 }, async (t) => {
  const { home, database } = workspace(t, "velmora-views-db-");
  const made = runFixture(home, ["scans", database, home]);
  assert.equal(made.status, 0, made.stderr);
  const { results, pages } = await record(home, database);
  assert.equal(results.failed.isError, true, JSON.stringify(results.failed));
  for (const [name, result] of Object.entries(results)) {
    if (name !== "failed" && name !== "unused") assert.ok(!result.isError, `${name}: ${JSON.stringify(result)}`);
  }

  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: "shell",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run"],
  });
  t.after(() => browser.close());
  const page = await browser.newPage();
  const consoleErrors = [];
  page.on("console", (m) => {
    if (m.type() === "error") consoleErrors.push(m.text());
  });
  await page.setContent(hostPage(pages), { waitUntil: "load" });

  async function frameOf(name) {
    for (const frame of page.frames()) {
      const element = await frame.frameElement();
      if (element && (await element.evaluate((e) => e.name)) === name) return frame;
    }
    throw new Error(`no frame ${name}`);
  }
  let serial = 0;
  // Frames a view, pushes a result and waits until the view drew it.
  async function draw(view, result, ready = (text) => !text.includes("Loading")) {
    const name = `${view}-${++serial}`;
    await page.evaluate((n, v) => window.frameView(n, v), name, view);
    const frame = await frameOf(name);
    const before = await frame.evaluate(() => document.getElementById("app").innerText);
    await page.evaluate((n, r) => window.push(n, r), name, result);
    await frame.waitForFunction(
      (b) => document.getElementById("app").innerText !== b && !document.querySelector(".skeleton"),
      { timeout: 10000 },
      before,
    );
    const text = await frame.evaluate(() => document.getElementById("app").innerText);
    assert.ok(ready(text), text);
    return { name, frame, text };
  }
  const withPayload = (result, change) => ({ ...result, structuredContent: change(structuredClone(result.structuredContent)) });

  await t.test("recorded results draw in their views, with size reports", async () => {
    const cases = [
      ["storage-overview", results.overview, "Storage overview"],
      ["investigate-folder", results.investigate, "Investigate folder"],
      ["cleanup-list", results.caches, "Developer caches"],
      ["growth-timeline", results.timeline, "Growth timeline"],
      ["reclaim-plan", results.plan, "Reclaim plan preview"],
    ];
    if (!results.unused.isError) cases.push(["cleanup-list", results.unused, "Unused"]);
    for (const [view, result, title] of cases) {
      const { name, frame, text } = await draw(view, result);
      assert.equal(await frame.$eval(".eyebrow", (e) => e.textContent), title, text);
      assert.ok(!text.includes("could not draw"), `${view}: ${text}`);
      assert.equal(await frame.$$eval("footer", (f) => f.length), 1, text);
      await page.waitForFunction(
        (n) => window.logOf(n).some((m) => m.method === "ui/notifications/size-changed"),
        { timeout: 10000 },
        name,
      );
      const sizes = await page.evaluate((n) => window.logOf(n).filter((m) => m.method === "ui/notifications/size-changed"), name);
      assert.ok(sizes.every((m) => Number.isInteger(m.params.width) && Number.isInteger(m.params.height)), JSON.stringify(sizes));
      const sent = await page.evaluate((n) => window.logOf(n).map((m) => m.method), name);
      assert.deepEqual(sent.slice(0, 2), ["ui/initialize", "ui/notifications/initialized"]);
      assert.ok(sent.every((m) => ["ui/initialize", "ui/notifications/initialized", "ui/notifications/size-changed"].includes(m)), sent.join());
    }
    // The storage overview names this computer, not the Mac, when the volume has no name.
    const unnamed = await draw("storage-overview", withPayload(results.overview, (d) => {
      d.boot_volume.name = "";
      return d;
    }));
    assert.match(unnamed.text, /free on this computer/);
    const timeline = await draw("growth-timeline", results.timeline);
    assert.match(timeline.text, /By the file manager's date added, from the scan index\./);
  });

  await t.test("a failed result shows its text", async () => {
    const { text } = await draw("investigate-folder", results.failed);
    assert.ok(text.includes(results.failed.content[0].text), text);
    const empty = await draw("investigate-folder", { isError: true, content: [] });
    assert.match(empty.text, /Velmora could not answer this request\./);
  });

  await t.test("nine detectors show eight rows and the rest as one more", async () => {
    const nine = Array.from({ length: 9 }, (_, i) => ({
      detector: `detector-${i}`, bytes: (9 - i) * 1e9, safety: i % 2 ? "confirm" : "auto", path: `/home/ann/cache-${i}`,
    }));
    const { frame, text } = await draw("cleanup-list", withPayload(results.caches, (d) => ({ ...d, caches: nine, next_cursor: null })));
    assert.equal(await frame.$$eval(".brow.tiers", (rows) => rows.length), 8);
    assert.equal(await frame.$eval(".more", (e) => e.textContent), "+1 more detector.");
    assert.match(text, /~\/cache-0/);
  });

  await t.test("a blocked unused item shows the blocked pill", async () => {
    const payload = {
      items: [
        { title: "Old build", bytes: 5e9, path: "/home/ann/proj/build", kind: "inactiveProjectBuild", blocked: true, safety: "auto" },
        { title: "Installer", bytes: 1e9, path: "/home/ann/Downloads/x.iso", kind: "neverOpenedDownload", blocked: false, safety: "confirm" },
      ],
      total: { bytes: 6e9 }, item_count: 2, high_confidence_count: 1, next_cursor: null,
      by_kind: [{ kind: "inactiveProjectBuild", display_name: "Project builds", bytes: 5e9 }],
      scan_age: { age_hours: 3 },
    };
    const { frame } = await draw("cleanup-list", { content: [{ type: "text", text: "2 items" }], structuredContent: payload });
    const pills = await frame.$$eval(".brow.tiers", (rows) => rows.map((r) => [...r.querySelectorAll(".end .pill")].map((p) => `${p.className}:${p.textContent}`)));
    assert.deepEqual(pills, [["pill muted:blocked"], ["pill confirm:confirm"]]);
  });

  await t.test("thirty days with three buckets draw thirty slots", async () => {
    const payload = {
      granularity: "day", field: "added", days: 30, interval: { start: "2026-03-01T00:00:00+01:00" },
      buckets: [
        { start: "2026-03-02T00:00:00+01:00", bytes: 2e9, file_count: 3 },
        { start: "2026-03-10T00:00:00+01:00", bytes: 5e9, file_count: 1 },
        { start: "2026-03-30T00:00:00+01:00", bytes: 1e9, file_count: 2 },
      ],
      events: [{ opened_at: "2026-03-10T08:00:00+01:00", kind: "growth", headline: "Downloads grew", delta: { bytes: 4e9 } }],
      total: { bytes: 8e9 }, scan_age: { age_hours: 50 },
    };
    const { frame, text } = await draw("growth-timeline", { content: [], structuredContent: payload });
    assert.equal(await frame.$$eval("svg g > title", (titles) => titles.length), 30);
    assert.equal(await frame.$eval(".readout", (e) => e.textContent), "Mar 10: 5.00 GB added, 1 file, 1 disk watch event");
    assert.match(text, /Scan 2 days old/);
    assert.match(text, /Mar 10: Downloads grew/);
  });

  await t.test("an unknown plan tier shows as itself", async () => {
    const { text, frame } = await draw("reclaim-plan", withPayload(results.plan, (d) => ({ ...d, tier: "mixed" })));
    assert.ok(text.includes("Tier: mixed"), text);
    assert.equal(await frame.$$eval(".pills .pill", (p) => p.length), 1);
  });

  await t.test("the renderers group, cut and word their payloads", async () => {
    const drawn = (structuredContent) => ({ content: [], structuredContent });
    const category = (name, bytes) => ({ category: name, display_name: name, bytes, percent: 1 });
    const folder = (extra) => ({ path: "/home/ann/Library/Developer", total: 1e9, file_count: 3, children: [], ...extra });
    const cases = [
      ["storage-overview", "without a boot volume", {
        boot_volume: {}, total_indexed: 4e9, categories: [category("Apps", 4e9)],
      }, async (frame, text) => {
        assert.match(text, /4\.00\s*GB\s*indexed/);
        assert.match(text, /Boot volume size unavailable/);
        assert.ok(!/Free/.test(text), text);
        assert.equal(await frame.$eval(".stack span", (e) => e.style.width), "100%");
      }],
      ["storage-overview", "seven categories", {
        boot_volume: { total: 100e9, used: 60e9, available: 40e9, name: "Computer" }, total_indexed: 28e9,
        categories: ["Apps", "Media", "Documents", "DevCache", "SystemData", "Other", "Mail"].map((c, i) => category(c, (7 - i) * 1e9)),
      }, async (frame) => {
        assert.equal(await frame.$$eval(".lrow", (rows) => rows.length), 6);
        assert.deepEqual(await frame.$$eval(".stack span", (segments) => segments.map((e) => e.title)).then((t) => t.slice(5)),
          ["Other categories: 3.00 GB", "Not in this scan: 32.00 GB"]);
      }],
      ["investigate-folder", "a signature's purpose led by its owner", folder({
        signature: { owner: "Xcode", purpose: "Xcode build products. Safe to delete.", exact: true, if_removed: "Xcode rebuilds it." },
      }), async (frame) => {
        assert.deepEqual(await frame.$$eval(".sub", (subs) => subs.map((e) => e.textContent)), ["Xcode build products", "Xcode rebuilds it."]);
      }],
      ["investigate-folder", "another owner named before the purpose", folder({
        signature: { owner: "Apple", purpose: "Xcode build products. Safe to delete." }, reclaimable: { total: 0 },
      }), async (frame, text) => {
        assert.deepEqual(await frame.$$eval(".sub", (subs) => subs.map((e) => e.textContent)), ["Apple: Xcode build products"]);
        assert.match(text, /Velmora marks nothing inside as reclaimable\./);
      }],
      ["cleanup-list", "three caches of one detector", {
        caches: [1, 2, 3].map((i) => ({ detector: "npm", bytes: i * 1e6, safety: i === 2 ? "confirm" : "auto", path: `/home/ann/npm-${i}` })),
        total: 6e6, cache_count: 3, by_tier: [{ safety: "auto", bytes: 4e6 }, { safety: "confirm", bytes: 2e6 }],
      }, async (frame) => {
        assert.deepEqual(await frame.$$eval(".brow.tiers", (rows) => rows.map((r) => r.innerText.split("\n").slice(0, 2))), [["npm", "3 locations"]]);
        assert.equal(await frame.$$eval(".brow.tiers .mono", (paths) => paths.length), 0);
        assert.deepEqual(await frame.$$eval(".brow.tiers .end .pill", (p) => p.map((e) => e.className)), ["pill auto", "pill confirm"]);
        assert.deepEqual(await frame.$$eval(".pills .pill", (p) => p.map((e) => e.textContent)), ["Safe without a prompt 4.00 MB", "confirm 2.00 MB"]);
      }],
      ["cleanup-list", "unused items with high confidence", {
        items: [{ title: "Old VM", bytes: 2e9, path: "/home/ann/vm.qcow2", kind: "largeOldFile", blocked: false, safety: "confirm" }],
        total: 2e9, item_count: 1, high_confidence_count: 1, next_cursor: "c1",
        by_kind: [{ kind: "largeOldFile", display_name: "Large old files", bytes: 2e9 }],
      }, async (frame) => {
        assert.deepEqual(await frame.$$eval(".pills .pill", (p) => p.map((e) => `${e.className}:${e.textContent}`)),
          ["pill brand:High confidence 1", "pill muted:Large old files 2.00 GB"]);
        assert.equal(await frame.$eval(".more", (e) => e.textContent), "More on the next page.");
      }],
      ...[["day", 200], ["week", 30]].map(([granularity, days]) => ["growth-timeline", `${granularity} buckets over ${days} days`, {
        granularity, field: "modified", days, interval: { start: "2026-01-01T00:00:00Z" },
        buckets: ["2026-01-05", "2026-02-02", "2026-03-02"].map((d, i) => ({ start: `${d}T00:00:00Z`, bytes: (i + 1) * 1e9, file_count: 1 })),
      }, async (frame, text) => {
        assert.equal(await frame.$$eval("svg g > title", (titles) => titles.length), 3);
        assert.match(text, new RegExp(`changed in the last ${days} days`));
        assert.match(text, /By the file manager's date modified/);
        assert.equal(await frame.$eval(".chart svg", (e) => e.getAttribute("aria-label")), `Bytes changed per ${granularity}`);
      }]),
      ["reclaim-plan", "items grouped by their sources", {
        tier: "requires_confirmation", item_count: 4, total_bytes: 7e9,
        items: [
          { source: "dev-cache:npm", path: "/home/ann/.npm", bytes: 1e9, safety: "auto" },
          { source: "dev-cache:npm", path: "/home/ann/.npm2", bytes: 1e9, safety: "confirm" },
          { source: "app:Foo (Foo Agent)", path: "/home/ann/.config/foo", bytes: 4e9, safety: "confirm" },
          { path: "/home/ann/Tools (Beta)", bytes: 1e9, safety: "auto" },
        ],
      }, async (frame) => {
        assert.deepEqual(await frame.$$eval("tbody tr", (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent))),
          [["Foo Agent", "1", "4.00 GB", "confirm"], ["npm", "2", "2.00 GB", "autoconfirm"], ["Beta", "1", "1.00 GB", "auto"]]);
        assert.deepEqual(await frame.$$eval(".pills .pill", (p) => p.map((e) => `${e.className}:${e.textContent}`)),
          ["pill confirm:Tier: confirm", "pill muted:The user confirms in the app"]);
      }],
    ];
    for (const [view, what, payload, check] of cases) {
      const { frame, text } = await draw(view, drawn(payload));
      await check(frame, text).catch((e) => {
        e.message = `${view}, ${what}: ${e.message}`;
        throw e;
      });
    }
  });

  await t.test("the runtime answers the host's requests, applies its context and ignores strangers", async () => {
    const { name, frame } = await draw("reclaim-plan", results.plan);
    assert.deepEqual(await frame.evaluate(() => [document.documentElement.dataset.theme,
      document.documentElement.style.getPropertyValue("--color-text-primary")]), ["light", "#111111"]);
    const before = await frame.evaluate(() => document.getElementById("app").innerText);
    // Not from the parent window, and not JSON-RPC 2.0: both ignored.
    await frame.evaluate((r) => window.postMessage({ jsonrpc: "2.0", method: "ui/notifications/tool-result", params: r }, "*"), results.failed);
    await page.evaluate((n, r) => window.hostPost(n, { jsonrpc: "1.0", method: "ui/notifications/tool-result", params: r }), name, results.failed);
    for (const [id, method] of [[7, "ui/resource-teardown"], [8, "tools/call"], [9, "ping"]]) {
      await page.evaluate((n, m) => window.hostPost(n, m), name, { jsonrpc: "2.0", id, method, params: {} });
    }
    await page.waitForFunction((n) => window.logOf(n).some((m) => m.id === 9 && !m.method), { timeout: 10000 }, name);
    const answers = await page.evaluate((n) => window.logOf(n).filter((m) => !m.method), name);
    assert.deepEqual(answers, [
      { jsonrpc: "2.0", id: 7, result: {} },
      { jsonrpc: "2.0", id: 8, error: { code: -32601, message: "Method not found" } },
      { jsonrpc: "2.0", id: 9, result: {} },
    ]);
    assert.equal(await frame.evaluate(() => document.getElementById("app").innerText), before);

    // A cancellation shows only while nothing was drawn.
    await page.evaluate((n) => window.hostPost(n, { jsonrpc: "2.0", method: "ui/notifications/tool-cancelled", params: {} }), name);
    await page.evaluate((n) => window.hostPost(n, { jsonrpc: "2.0", id: 10, method: "ping" }), name);
    await page.waitForFunction((n) => window.logOf(n).some((m) => m.id === 10 && !m.method), { timeout: 10000 }, name);
    assert.equal(await frame.evaluate(() => document.getElementById("app").innerText), before);
    const cancelled = `cancelled-${++serial}`;
    await page.evaluate((n) => window.frameView(n, "cleanup-list"), cancelled);
    await page.evaluate((n) => window.hostPost(n, { jsonrpc: "2.0", method: "ui/notifications/tool-cancelled", params: {} }), cancelled);
    const fresh = await frameOf(cancelled);
    await fresh.waitForFunction(() => document.getElementById("app").innerText.includes("The request was cancelled."), { timeout: 10000 });
  });

  await t.test("the runtime's formatters and a throwing render", async () => {
    const { name, frame } = await draw("reclaim-plan", results.plan);
    assert.deepEqual(
      await frame.evaluate(() => [QV.size(5e15), QV.size(0), QV.size(999999), QV.size(150000000000), QV.count(1200, "file"),
        QV.home("/Users/ann/Library"), QV.home("/home/ann/Library"), QV.home("/home/ann"), QV.home("/Volumes/x"),
        QV.day("2026-03-05", "week"), QV.day("x", "day"), QV.base("/a/b/"), Object.keys(QV).join()]),
      ["5000.0 TB", "0 B", "1.00 MB", "150.0 GB", "1,200 files", "~/Library", "~/Library", "~", "/Volumes/x",
        "Week of Mar 5", "", "b", "h,s,size,parts,bytesOf,pct,count,visible,home,base,day,top,hero,footer,pill,meter,pathEl,mark"],
    );
    await frame.evaluate(() => {
      window.VelmoraView.render = () => {
        throw new Error("broken renderer");
      };
    });
    await page.evaluate((n, r) => window.push(n, r), name, results.plan);
    await frame.waitForFunction(() => document.getElementById("app").innerText.includes("This view could not draw the result."), { timeout: 10000 });
  });

  await t.test("names show their visible forms", async () => {
    const folder = "/home/ann/Downloads";
    for (const group of NAME_GROUPS) {
      const items = group.map(({ name }, i) => ({ source: "path", path: plantedPath(folder, name), bytes: (20 - i) * 1e9, safety: "confirm" }));
      const plan = withPayload(results.plan, (d) => ({ ...d, items, item_count: items.length, total_bytes: 200e9, destructive_warnings: [] }));
      const { frame } = await draw("reclaim-plan", plan);
      const labels = await frame.$$eval("tbody tr td:first-child", (cells) => cells.map((c) => c.textContent));
      assert.deepEqual(labels, group.map(({ shown }) => shown));

      const caches = group.map(({ name }, i) => ({ detector: `d${i}`, bytes: (9 - i) * 1e9, safety: "auto", path: plantedPath(folder, name) }));
      const list = await draw("cleanup-list", withPayload(results.caches, (d) => ({ ...d, caches, next_cursor: null })));
      const paths = await list.frame.$$eval(".brow.tiers .path", (rows) => rows.map((r) => [r.textContent, r.title]));
      assert.deepEqual(paths, group.map(({ shown }) => [`~/Downloads/${shown}`, `${folder}/${shown}`]));
    }
    // An application's removal, each item titled by the application's name.
    const apps = TABLE.applications.names;
    const items = apps.map(({ name, id }, i) => ({ source: `app:${id} (${name})`, path: `/home/ann/.var/app/${id}`, bytes: (20 - i) * 1e9, safety: "confirm" }));
    const { frame } = await draw("reclaim-plan", withPayload(results.plan, (d) => ({ ...d, items, item_count: items.length, total_bytes: 200e9, destructive_warnings: [] })));
    const labels = await frame.$$eval("tbody tr td:first-child", (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(labels, apps.map(({ shown }) => shown));

    // Two folders whose names differ only in bytes that are not UTF-8: the
    // tool sends their names in the visible form and their paths as file
    // URLs; the view draws each from its path, two rows apart.
    const children = [["p\\xFF", "%FF"], ["p\\xFE", "%FE"]].map(([name, escape], i) => ({
      name, path: `file:///home/ann/p${escape}`, bytes: 100 - i, percent: 50, is_directory: true,
    }));
    const folder2 = await draw("investigate-folder", withPayload(results.investigate, (d) => ({ ...d, path: "/home/ann", children })));
    const rows = await folder2.frame.$$eval(".bars > .brow > span.name", (els) => els.map((e) => [e.textContent, e.parentElement.title]));
    assert.deepEqual(rows, [["p\\xFF", "/home/ann/p\\xFF"], ["p\\xFE", "/home/ann/p\\xFE"]]);
  });

  await t.test("the runtime's visible form keeps every case of the table", async () => {
    const { frame } = await draw("reclaim-plan", results.plan);
    const shown = await frame.evaluate((given) => given.map((text) => QV.visible(text)), FORM_CASES.map((c) => c.given));
    assert.deepEqual(shown.map((text, i) => [FORM_CASES[i].given, text]), FORM_CASES.map((c) => [c.given, c.shown]));
  });

  await t.test("a 250-byte name wraps inside the plan's 900-pixel frame", async () => {
    const long = { source: "path", path: "/home/ann/Downloads/" + "a".repeat(246) + ".bin", bytes: 1e9, safety: "auto" };
    const other = { source: "dev-cache:npm", path: "/home/ann/.npm", bytes: 2e9, safety: "confirm" };
    const alone = await draw("reclaim-plan", withPayload(results.plan, (d) => ({
      ...d, items: [other, long], item_count: 2, total_bytes: 3e9, destructive_warnings: [],
    })));
    await page.evaluate((n) => window.frameWidth(n, "900px"), alone.name);
    await alone.frame.waitForFunction(() => window.innerWidth === 900, { timeout: 10000 });
    const fit = await alone.frame.evaluate(() => {
      const table = document.querySelector("table").getBoundingClientRect();
      const tier = document.querySelector("tbody tr:last-child td:last-child").getBoundingClientRect();
      return { right: Math.max(table.right, tier.right), width: document.documentElement.clientWidth,
        scroll: document.documentElement.scrollWidth };
    });
    assert.ok(fit.right <= fit.width && fit.scroll <= fit.width, JSON.stringify(fit));
  });

  await t.test("names from the disk are text and run nothing", async () => {
    const hostile = [
      ["investigate-folder", withPayload(results.investigate, (d) => ({
        ...d, path: `/home/ann/${HOSTILE}`, headline: HOSTILE, signature: null,
        children: [{ name: HOSTILE, path: `/home/ann/${HOSTILE}/${HOSTILE}`, bytes: 100, percent: 100 }],
      }))],
      ["cleanup-list", withPayload(results.caches, (d) => ({
        ...d, caches: [{ detector: HOSTILE, bytes: 10, safety: HOSTILE, path: `/home/ann/${HOSTILE}` }],
      }))],
      ["reclaim-plan", withPayload(results.plan, (d) => ({
        ...d, items: [{ source: `app:x (${HOSTILE})`, path: `/home/ann/${HOSTILE}`, bytes: 10, safety: "auto" }],
        destructive_warnings: [{ warning: HOSTILE }],
      }))],
      ["growth-timeline", withPayload(results.timeline, (d) => ({ ...d, root_path: `/home/ann/${HOSTILE}` }))],
      ["storage-overview", withPayload(results.overview, (d) => {
        d.categories = [{ category: "Media", display_name: HOSTILE, bytes: 100, percent: 1 }];
        d.boot_volume.name = HOSTILE;
        return d;
      })],
    ];
    for (const [view, result] of hostile) {
      const { frame, text } = await draw(view, result);
      assert.ok(text.includes("<img src=x onerror="), `${view}: ${text}`);
      assert.equal(await frame.$$eval("img", (imgs) => imgs.length), 0, view);
      assert.equal(await frame.evaluate(() => window.pwned), undefined, view);
    }
    assert.equal(await page.evaluate(() => window.pwned), undefined);
  });

  assert.deepEqual(consoleErrors.filter((e) => !e.includes("broken renderer")), []);
});
