Only

never
