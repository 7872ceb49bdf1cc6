public struct Card<each T, let N: Int>: SwiftUI.View, @unchecked Sendable where T: Hashable {
  @Environment(Model.self) private var model
  @State var pairs: [String: [Int]]? = nil, handler: ((Int, String) async throws -> Void)?
  var grid: InlineArray<3, Array<Array<Int>>>
  var body: some View { Text("\(model.name, default: "x")") }
  init?(_ value: Int, label name: String = "", rest: Int...) rethrows {}
}
private extension [Int] { struct Chunk: ~Copyable {} }
enum Shape: Hashable { case circle(radius: Double), pair(Int, _ second: any P & Q) }
typealias Handler = @MainActor (inout Int) -> Foo<Int>.Bar
