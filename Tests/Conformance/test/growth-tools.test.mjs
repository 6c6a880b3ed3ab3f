// growth_timeline, explain_growth, disk_watch_status and get_reclaim_history
// through the official SDK client, over samples, events, an attribution, a
// saved explanation, undo-log and ledger rows the fixture program wrote with
// the core stores. The SDK checks every structured result against the tool's
// declared output schema.
import { test } from "node:test";
import assert from "node:assert/strict";
import { connectClient, fixtureBinary, runFixture, workspace } from "../lib/support.mjs";

test("the growth, disk-watch and history tools answer from the core's rows", { skip: !fixtureBinary }, async (t) => {
  const { home, database } = workspace(t);
  const made = runFixture(home, ["growth", database, home]);
  assert.equal(made.status, 0, made.stderr);
  const facts = JSON.parse(made.stdout);

  const { client } = await connectClient(home, { database, env: { TZ: "UTC" } });
  const call = async (name, args = {}) => {
    const result = await client.callTool({ name, arguments: args });
    assert.equal(result.isError, false, JSON.stringify(result));
    assert.equal(typeof result.structuredContent.summary, "string");
    return result.structuredContent;
  };
  try {
    const names = (await client.listTools()).tools.map((tool) => tool.name);
    const order = ["get_date_range_breakdown", "growth_timeline", "explain_growth", "disk_watch_status", "list_apps"];
    for (let i = 1; i < order.length; i++) assert.ok(names.indexOf(order[i - 1]) < names.indexOf(order[i]), order[i]);
    assert.ok(names.indexOf("open_reclaim_in_app") < names.indexOf("get_reclaim_history"));
    assert.ok(names.indexOf("get_reclaim_history") < names.indexOf("start_scan"));

    // growth_timeline: the bucket size follows the days; 58 day buckets list the newest 31.
    for (const [days, granularity] of [[45, "day"], [46, "week"], [210, "week"], [211, "month"]]) {
      assert.equal((await call("growth_timeline", { days })).granularity, granularity, String(days));
    }
    const daily = await call("growth_timeline", { days: 365, granularity: "day" });
    assert.equal(daily.bucket_count, 58);
    assert.equal(daily.buckets.length, 31);
    assert.equal(daily.buckets_note,
      "Showing the newest 31 of 58 buckets. Raise limit (max 400) or use a coarser granularity for the rest.");
    assert.equal(daily.total.file_count, 58);
    assert.equal(daily.event_count, 12);
    assert.equal(daily.events.length, 12);
    assert.match(daily.interval.end, /T00:00:00Z$/);

    // explain_growth: the explanation saved with the event.
    const stored = await call("explain_growth", { event_id: facts.explained_event_id });
    assert.equal(stored.explanation_source, "stored");
    assert.equal(stored.headline, "Downloads grew 3 GB");
    assert.equal(stored.scan_id, null);
    assert.equal(stored.attribution.row_count, 1);
    assert.equal(stored.event.headline, "Downloads grew 3 GB");
    const day = await call("explain_growth", { day: daily.buckets[30].start.slice(0, 10) });
    assert.equal(day.explanation_source, "computed");
    assert.equal(day.scan_id, "GROWTH-SCAN");
    const bothError = await client.callTool({ name: "explain_growth", arguments: { event_id: 3, day: "" } }).catch((e) => e);
    assert.match(String(bothError.message), /Pass either event_id or day, not both/);

    // disk_watch_status: the newest sample's volume, its day and ten of twelve open events.
    const status = await call("disk_watch_status");
    assert.equal(status.sampled, true);
    assert.equal(status.latest.volume_uuid, "VOLUME-A");
    assert.equal(status.change_24h.span_hours, 23.5);
    assert.equal(status.change_24h.used_change.bytes, 3000000000);
    assert.equal(status.open_event_count, 12);
    assert.deepEqual(status.open_events.map((e) => e.id), facts.open_event_ids.slice(2));
    assert.equal(status.settings_source, "defaults");

    // get_reclaim_history: the settled reading wins; twelve runs page ten and two.
    const first = await call("get_reclaim_history");
    assert.equal(first.entries.length, 10);
    assert.equal(first.entries[0].measured_freed_bytes, 3000000000);
    assert.equal(first.entries[1].measured_freed_bytes, null);
    assert.equal(typeof first.next_cursor, "string");
    const second = await call("get_reclaim_history", { cursor: first.next_cursor });
    assert.equal(second.entries.length, 2);
    assert.equal(second.next_cursor, null);
  } finally {
    await client.close();
  }
});
